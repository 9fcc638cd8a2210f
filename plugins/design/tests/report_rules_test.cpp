// The report checker's own pieces: the character positions of the original-file rule,
// the report-number match, the sized folder list and the dump layouts of its records.
#include <gtest/gtest.h>

#include "design/report_checker.h"
#include "design/report_list.h"
#include "design/report_records.h"
#include "shared/record_layouts.h"

namespace varnel::design {
namespace {

TEST(ReportOrgFileName, CharacterPositions) {
  struct Case {
    const char* name;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"REP01_01.DOC", true}, {"REPA1_Z9.DOC", true},
      {"REP01_.DOC", true},    // a base name of six characters
      {"REP01_1.DOC", true},   // or seven
      {"REP01_1a.DOC", false}, {"REP0a_01.DOC", false}, {"REP01-01.DOC", false}, {"RE01_01.DOC", false},
      {"REP01.DOC", false},     {"REP01_01", false},     {"REP01_01.", false},    {"ＲEP01_01.DOC", false},
      {"REP01_0１.DOC", false}, {"", false},
      {"報EP01_01.DOC", false}, {"REP01_報.DOC", false},  // characters, not bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsReportOrgFileName(kReportMaltoD, "", "REPORT01.PDF", c.name), c.ok);
  }
}

TEST(ReportOrgFileName, ReportNumberFromTheReportFileBytes) {
  struct Case {
    const char* report;
    const char* name;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"REPORT01.PDF", "REP01_01.DOC", true}, {"REPORTA1.PDF", "REPA1_01.DOC", true},
      {"REPORT02.PDF", "REP01_01.DOC", false}, {"REPORT0", "REP01_01.DOC", false},
      {"", "REP01_01.DOC", false},             {"ＲEPORT01.PDF", "REP01_01.DOC", false},  // bytes, not characters
      {"報告01.PDF", "REP01_01.DOC", false},   {"報告書01.PDF", "REP01_01.DOC", true},
      {"REPORT01.PDF", "報EP01_01.DOC", true},  // the original's characters 4 and 5
      {"REPORT01.PDF", "報E01_01.DOC", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + c.name);
    EXPECT_EQ(MatchesReportNumber(kReportMaltoA, "", c.report, c.name), c.ok);
  }
}

TEST(SizedFolderList, LowestMediumAndItsSize) {
  const std::string list =
      "<3*REPORT01.PDF*30><2*report01.pdf*20><2*REPORT02.PDF*abc><1*REPORT03.PDF><1*A><REPORT04.PDF*1>"
      "<1*REPORT05.PDF*99999999999><x*REPORT06.PDF*1><1*REPORT07.PDF*7";
  struct Case {
    const char* name;
    int mediaCount;
    SizedMedium expected;
  };
  const std::vector<Case> cases = {
      {"REPORT01.PDF", 3, {2, 20}}, {"Report01.Pdf", 2, {2, 20}}, {"REPORT01.PDF", 1, {0, 0}},
      {"REPORT02.PDF", 2, {2, 0}},            // a size that is no number
      {"REPORT03.PDF", 1, {0, 0}},            // an item without its size
      {"A><REPORT04.PDF", 1, {0, 0}},         // a name that would match across items
      {"REPORT05.PDF", 1, {1, 2147483647}},   // beyond the record's field
      {"REPORT06.PDF", 9, {0, 0}},   {"REPORT07.PDF", 1, {0, 0}}, {"", 1, {0, 0}}, {"REPORT01.PDF", 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mediaCount));
    EXPECT_EQ(FindReportFileMedium(list, c.name, c.mediaCount), c.expected);
  }
}

// The bytes of each report record where the existence check and the main program read them.
TEST(ReportRecords, FieldBytes) {
  const auto rep = Encode(RepFileRecord{1, 2, 3, 4096, "REPORT01.PDF"});
  ASSERT_EQ(rep.size(), 152u);
  EXPECT_EQ(shared::GetInt32(rep, 12), 4096);
  EXPECT_EQ(std::string(rep.begin() + 16, rep.begin() + 29), std::string("REPORT01.PDF\0", 13));
  const auto org = Encode(RepOrgFileRecord{1, 2, 0, "REPORT01.PDF", "ORG.DOC"});
  ASSERT_EQ(org.size(), 284u);
  EXPECT_EQ(std::string(org.begin() + 12, org.begin() + 24), "REPORT01.PDF");
  EXPECT_EQ(std::string(org.begin() + 148, org.begin() + 156), std::string("ORG.DOC\0", 8));
  const auto title = Encode(RepTitleRecord{7, "T", "S"});
  ASSERT_EQ(title.size(), 516u);
  EXPECT_EQ(shared::GetInt32(title, 0), 7);
  EXPECT_EQ(title[4], 'T');
  EXPECT_EQ(title[260], 'S');
}

// A text longer than its field is cut on a character boundary, a zero byte after it.
TEST(ReportRecords, LongTextsAreCutToTheirFields) {
  std::string fullWidth;
  for (int i = 0; i < 200; ++i) fullWidth += "報";
  RepTitleRecord in{7, fullWidth, "副題"};
  RepTitleRecord out;
  Decode(Encode(in), out);
  EXPECT_EQ(out.idx, 7);
  EXPECT_EQ(out.title, fullWidth.substr(0, 127 * 3));  // 254 of 255 bytes
  EXPECT_EQ(out.subtitle, "副題");
  RepFileRecord file{1, 2, 0, 0, std::string(140, 'A')};
  RepFileRecord back;
  Decode(Encode(file), back);
  EXPECT_EQ(back.fileName, std::string(135, 'A'));
}

}  // namespace
}  // namespace varnel::design
