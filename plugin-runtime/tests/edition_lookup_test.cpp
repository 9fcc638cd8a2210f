/*
 * Checks how an edition code and a DTD name are found for an XML file. One route reads the edition
 * records of the work folder, another searches a small list table by path, edition and sometimes
 * category, and the last goes from a document's version attribute through that table to an
 * edition. Each test builds its own temporary folder, so the tests share only the table text.
 */
#include "runtime/edition_lookup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::TempEnv;
using testing::WriteCp932;
using testing::WriteVersionKanri;

// The columns run category, path, title, DTD file, DTD version, edition. REGISTER.XML stands under
// two categories, and the BORING rows carry the number 0000 for a whole series of files.
constexpr const char* kKanriList =
    "区分,XMLファイル,名称,DTDファイル,DTDバージョン,要領\r\n"
    "D,INDEX_D.XML,管理,INDE_D05.DTD,05,H2005\r\n"
    "C,REGISTER\\REGISTER.XML,台帳,REG_C01.DTD,01,R0203\r\n"
    "D,REGISTER\\REGISTER.XML,台帳,REG_D01.DTD,01,R0203\r\n"
    "B,BORING\\DATA\\BED0000.XML,柱状図,BED0400.DTD,4.00,H2810\r\n"
    "B,BORING\\TEST\\STB0000.XML,土質,STB0100.DTD,1.00,H2810\r\n"
    // Read by the comma-text rule: blanks around a field go, a blank in one ends it, and
    // quotes keep what they hold.
    "C, PLAN\\PLAN.XML ,計画,\"PLAN 05.DTD\",05,H2005\r\n"
    "C,MEET\\MEET.XML,打合せ,MEET 05.DTD,05,H2005\r\n"
    "[EOF]\r\n"
    "D,PHOTO\\PHOTO.XML,写真,PHOTO05.DTD,05,H2005\r\n";

TEST(FileEdition, ExactPathMatchesOnly) {
  TempEnv env;
  WriteVersionKanri(env.work(), {{"INDEX_D.XML", "H2005"}, {"REPORT\\REPORT.XML", "R0603"}, {"REPORT\\REPORT.XML", "X"}});
  // With two records for one path the first one counts, so "X" is never returned.
  EXPECT_EQ(GetFileEdition(env.work(), "REPORT\\REPORT.XML").Code(), "R0603");
  EXPECT_TRUE(GetFileEdition(env.work(), "report\\report.xml").IsUnknown());
  EXPECT_TRUE(GetFileEdition(env.work(), "PHOTO\\PHOTO.XML").IsUnknown());
  // The root folder holds no edition records: that throws, while a path missing from existing
  // records is merely unknown.
  EXPECT_THROW(GetFileEdition(env.root(), "INDEX_D.XML"), std::runtime_error);
}

TEST(DtdFileName, KeysEditionsAndCategories) {
  TempEnv env;
  const auto checkFile = env.root() / "CheckFile";
  WriteCp932(checkFile / "XMLKanriList.CSV", kKanriList);
  const RuntimePolicy h2005 = PolicyOf(RuntimeEdition::H2005), h1606 = PolicyOf(RuntimeEdition::H1606),
                      r0203 = PolicyOf(RuntimeEdition::R0203);
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "INDEX_D.XML", "H2005"), "INDE_D05.DTD");
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "INDEX_D.XML", "H3103"), "");
  // BED0012.XML has no row of its own and is answered by the BED0000.XML row.
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "BORING\\DATA\\BED0012.XML", "H2810"), "BED0400.DTD");
  // Only the boring runtime looks the soil-test lists up under the series path.
  EXPECT_EQ(GetDtdFileName(h1606, checkFile, "BORING\\TEST\\STS0003.XML", "H2810"), "STB0100.DTD");
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "BORING\\TEST\\STS0003.XML", "H2810"), "");
  // Rows after [EOF] are not read.
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "PHOTO\\PHOTO.XML", "H2005"), "");
  // The category of the R0203 runtime.
  EXPECT_EQ(GetDtdFileName(r0203, checkFile, "REGISTER\\REGISTER.XML", "R0203", "D"), "REG_D01.DTD");
  // With no category given, the C row answers.
  EXPECT_EQ(GetDtdFileName(r0203, checkFile, "REGISTER\\REGISTER.XML", "R0203"), "REG_C01.DTD");
  // A missing table gives an empty name, not an exception.
  EXPECT_EQ(GetDtdFileName(h2005, env.root() / "none", "INDEX_D.XML", "H2005"), "");
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "PLAN\\PLAN.XML", "H2005"), "PLAN 05.DTD");
  // The unquoted blank splits "MEET 05.DTD" into two fields, which moves the later columns right
  // by one: the DTD file reads "MEET", the version "05.DTD" and the edition "05". Hence H2005
  // finds nothing here, while the next two lookups succeed.
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "MEET\\MEET.XML", "H2005"), "");
  EXPECT_EQ(GetDtdFileName(h2005, checkFile, "MEET\\MEET.XML", "05"), "MEET");
  EXPECT_EQ(EditionFromDtdVersion(h2005, checkFile, "MEET\\MEET.XML", "05.DTD"), "05");
}

TEST(DtdVersionRoute, EditionFromTheAttribute) {
  TempEnv env;
  const auto checkFile = env.root() / "CheckFile";
  WriteCp932(checkFile / "XMLKanriList.CSV", kKanriList);
  const RuntimePolicy h1606 = PolicyOf(RuntimeEdition::H1606);
  WriteCp932(env.work() / "CD" / "BORING" / "DATA" / "BED0001.XML", "<?xml version=\"1.0\"?><柱状図 DTD_version=\"4.00\"/>");
  // The attribute 4.00 matches the version of the BED0000.XML row, whose edition is H2810.
  EXPECT_EQ(ReadDtdVersion(h1606, env.work(), checkFile, "BORING\\DATA\\BED0001.XML"), "H2810");
  EXPECT_EQ(EditionFromDtdVersion(h1606, checkFile, "BORING\\DATA\\BED0001.XML", "9.99"), "?");
  // BED0002.XML was never written, and an absent document gives the same "?" as a version without
  // a row.
  EXPECT_EQ(ReadDtdVersion(h1606, env.work(), checkFile, "BORING\\DATA\\BED0002.XML"), "?");
}

}  // namespace
}  // namespace varnel::runtime
