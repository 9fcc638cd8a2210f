#include "runtime/raw_scan.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::TempEnv;
using testing::WriteBytes;
using testing::WriteCp932;

TEST(FindInRawFile, FindsAcrossTheBlockBoundary) {
  TempEnv env;
  const auto file = env.root() / "a.xml";
  WriteBytes(file, std::string(1020, 'x') + "DOCTYPE" + std::string(10, 'y'));
  EXPECT_EQ(FindInRawFile(file, "DOCTYPE"), "T");
  EXPECT_EQ(FindInRawFile(file, "MISSING"), "F");
  EXPECT_EQ(FindInRawFile(file, ""), "F");
  EXPECT_THROW(FindInRawFile(env.root() / "none.xml", "x"), std::runtime_error);
}

TEST(FindInRawFile, ADoubleByteCharacterCutByTheBoundaryIsNotFound) {
  TempEnv env;
  const auto file = env.root() / "a.xml";
  // "漢" is two bytes; its first byte ends the first block.
  WriteBytes(file, std::string(1023, 'x') + platform::Utf8ToCp932("漢字"));
  EXPECT_EQ(FindInRawFile(file, "漢字"), "F");
  EXPECT_EQ(FindInRawFile(file, "字"), "T");
}

TEST(ReadRawElementValue, FirstOccurrenceRawAndUntrimmed) {
  TempEnv env;
  const auto file = env.root() / "a.xml";
  WriteCp932(file, "<?xml version=\"1.0\"?><a><適用要領基準> 土木201603-01&amp;</適用要領基準><適用要領基準>2</適用要領基準></a>");
  EXPECT_EQ(ReadRawElementValue("適用要領基準", file), " 土木201603-01&amp;");
  EXPECT_EQ(ReadRawElementValue("無い", file), "");
  EXPECT_EQ(ReadRawElementValue("適用要領基準", env.root() / "none.xml"), "");
  WriteCp932(file, "<a><適用要領基準/></a>");
  EXPECT_EQ(ReadRawElementValue("適用要領基準", file), "");
}

TEST(ReadRawElementValue, TagAndValueAcrossBlocks) {
  TempEnv env;
  const auto file = env.root() / "a.xml";
  for (std::size_t pad : {1010u, 1017u, 1022u, 1030u}) {
    WriteCp932(file, "<r>" + std::string(pad, ' ') + "<b>1</b><適用要領基準>土木202003-01</適用要領基準></r>");
    EXPECT_EQ(ReadRawElementValue("適用要領基準", file), "土木202003-01") << pad;
  }
}

TEST(DtdVersion, AttributeAndElement) {
  TempEnv env;
  const auto file = env.root() / "a.xml";
  WriteBytes(file, std::string(16380, ' ') + "dtd_version=\"4.00\"");  // value crosses the block
  EXPECT_EQ(ScanDtdVersion(file).value_or("?"), "4.00");
  WriteBytes(file, "DTD_version='3' x=\"2\"");  // the next double-quoted text is taken
  EXPECT_EQ(ScanDtdVersion(file).value_or("?"), "2");
  WriteBytes(file, "<a/>");
  EXPECT_FALSE(ScanDtdVersion(file).has_value());
  WriteCp932(file, "<a><DTDバージョン>1</DTDバージョン></a>");
  EXPECT_TRUE(HasDtdVersionElement(file));
  EXPECT_FALSE(HasDtdVersionElement(env.root() / "none.xml"));
}

}  // namespace
}  // namespace varnel::runtime
