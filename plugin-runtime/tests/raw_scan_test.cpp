// The plug-ins' names for the raw scans (their cases are in the shared scanner's table).
#include "runtime/raw_scan.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::TempEnv;
using testing::WriteBytes;
using testing::WriteCp932;

TEST(FindInRawFile, AnswersTOrFAndThrowsForAFileItCannotOpen) {
  TempEnv env;
  const auto file = env.root() / "a.xml";
  WriteBytes(file, std::string(1020, 'x') + "DOCTYPE" + std::string(10, 'y'));
  EXPECT_EQ(FindInRawFile(file, "DOCTYPE"), "T");
  EXPECT_EQ(FindInRawFile(file, "MISSING"), "F");
  EXPECT_THROW(FindInRawFile(env.root() / "none.xml", "x"), std::runtime_error);
}

TEST(ReadRawElementValue, FirstOccurrenceOrEmpty) {
  TempEnv env;
  const auto file = env.root() / "a.xml";
  WriteCp932(file, "<a><適用要領基準> 土木201603-01&amp;</適用要領基準><適用要領基準>2</適用要領基準></a>");
  EXPECT_EQ(ReadRawElementValue("適用要領基準", file), " 土木201603-01&");  // as the reader gives it, untrimmed
  EXPECT_EQ(ReadRawElementValue("無い", file), "");
  EXPECT_EQ(ReadRawElementValue("適用要領基準", env.root() / "none.xml"), "");
}

}  // namespace
}  // namespace varnel::runtime
