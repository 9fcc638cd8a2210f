// The report checker through real plug-in loads: codes per edition, work files read back
// with workfile-dump, and the existence check over the folder lists with sizes.
#include <gtest/gtest.h>

#include "design/report_checker.h"
#include "design/report_records.h"
#include "platform/dynlib.h"
#include "platform/paths.h"
#include "report_stage.h"

namespace varnel::design {
namespace {

using testing::Join;
using testing::Original;
using testing::ReportGroup;
using testing::ReportStage;
using testing::ReportXml;

using Dumped = std::vector<std::map<std::string, std::string>>;

// The part of an error row that most tests here compare. File name, medium number, kind and
// lengths are left out, so a test that needs them reads the rows from the stage itself.
struct Finding {
  // The expected values are whole element numbers, so comparing the doubles exactly is sound.
  double idx;
  std::string name;
  std::string data;
  int err;
  bool operator==(const Finding&) const = default;
};
// GoogleTest picks this up to print both sides of a failed comparison; without it a mismatch would
// show as raw bytes.
std::ostream& operator<<(std::ostream& os, const Finding& f) {
  return os << "{" << f.idx << "," << f.name << "," << f.data << "," << f.err << "}";
}
// Keeps the rows in the order the stage returns them, so comparing the result with a vector also
// checks that order.
std::vector<Finding> Findings(const std::vector<shared::ErrDataRow>& rows) {
  std::vector<Finding> out;
  for (const auto& r : rows) out.push_back({r.idx, r.name, r.data, r.err});
  return out;
}

// A still shorter form for the case table, data and code only. It does not pin the element a row
// belongs to; the tests that use Finding do.
struct Code {
  std::string data;
  int err;
  bool operator==(const Code&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Code& c) { return os << "{" << c.data << "," << c.err << "}"; }

const std::string kFile = "報告書ファイル名";
const std::string kOrg = "報告書オリジナルファイル名";

// One report group of a case: the report file's name and the originals declared under it.
struct Report {
  std::string file;
  std::vector<Original> originals;
};

// Each case stages its own REPORT.XML, with INDEX_D.XML where a guideline is given, runs a real
// parse and compares every resulting row. An empty code list therefore means that no row at all
// may appear.
TEST(ReportParse, CodesPerPluginAndNamingEdition) {
  struct Case {
    const char* plugin;
    const char* edition;    // recorded for REPORT\REPORT.XML
    const char* guideline;  // of the staged INDEX_D.XML; nullptr: none staged
    std::vector<Report> reports;
    std::vector<Code> codes;  // in the store's order: by index, then code
  };
  // In these cases a lower-case letter gives 2 beside the form error 100, an original numbered for
  // another report gives 140, and a repeated name gives 110. The .DOCX cases of MaltoA keep
  // edition H2005 and differ only in the guideline, so it is the guideline that admits the longer
  // extension. In the last case both "0" originals fail the form (100, 100) and the second also
  // repeats the first (110), which makes three rows for two names.
  const std::vector<Case> cases = {
      {"MaltoA", "H2005", nullptr, {{"REPORT01.PDF", {}}}, {}},
      {"MaltoA", "H2005", nullptr, {{"REPORTA1.PDF", {}}}, {}},
      {"MaltoA", "H2005", nullptr, {{"REPORT1.PDF", {}}}, {{"REPORT1.PDF", 100}}},
      {"MaltoA", "H2005", nullptr, {{"REPORT01.pdf", {}}}, {{"REPORT01.pdf", 2}, {"REPORT01.pdf", 100}}},
      {"MaltoA", "H2005", nullptr, {{"report01.PDF", {}}}, {{"report01.PDF", 2}, {"report01.PDF", 100}}},
      {"MaltoA", "H2005", nullptr, {{"REPORTa1.PDF", {}}}, {{"REPORTa1.PDF", 2}, {"REPORTa1.PDF", 100}}},
      {"MaltoA", "H2005", nullptr, {{"REPORT01.PDF", {{"REP01_01.DOC", ""}}}}, {}},
      {"MaltoA", "H2005", nullptr, {{"REPORT02.PDF", {{"REP01_01.DOC", ""}}}}, {{"REP01_01.DOC", 140}}},
      {"MaltoA", "H2005", nullptr, {{"REPORT01.PDF", {{"REP0101.DOC", ""}}}}, {{"REP0101.DOC", 100}}},
      {"MaltoA", "H2005", nullptr, {{"REPORT01.PDF", {{"REP01_01.DOCX", ""}}}}, {{"REP01_01.DOCX", 100}}},
      {"MaltoA", "H2005", "土木202203-01", {{"REPORT01.PDF", {{"REP01_01.DOCX", ""}}}}, {}},
      // MaltoB knows only the first two guidelines.
      {"MaltoB", "H2005", "土木202203-01", {{"REPORT01.PDF", {{"REP01_01.DOCX", ""}}}}, {{"REP01_01.DOCX", 100}}},
      {"MaltoB", "H2005", "土木201903-01", {{"REPORT01.PDF", {{"REP01_01.DOCX", ""}}}}, {}},
      // A PDF report may declare "0" as its original under R0603 and R0802 in MaltoD.
      {"MaltoD", "R0603", "土木202403-01",
       {{"REPORT01.PDF", {{"0", "0"}}}, {"REPORT02.PDF", {{"0", "0"}}}}, {}},
      {"MaltoD", "R0603", "土木202602-01", {{"REPORT01.PDF", {{"0", "0"}}}}, {}},
      {"MaltoD", "R0603", "土木202403-01", {{"REPORT01.PDF", {{"0", "Word"}}}}, {{"Word", 150}}},
      {"MaltoD", "R0603", "土木202403-01", {{"REPORT01.PDF", {{"REP01_01.DOC", "Word"}}}}, {}},
      {"MaltoD", "R0603", "土木202403-01",
       {{"REPORT01.DOC", {{"0", "Word"}}}}, {{"REPORT01.DOC", 100}, {"0", 100}}},
      {"MaltoD", "R0603", "土木202203-01",
       {{"REPORT01.PDF", {{"0", "0"}}}, {"REPORT02.PDF", {{"0", "0"}}}}, {{"0", 100}, {"0", 100}, {"0", 110}}},
      {"MaltoA", "H2005", "土木202403-01",
       {{"REPORT01.PDF", {{"0", "0"}}}, {"REPORT02.PDF", {{"0", "0"}}}}, {{"0", 100}, {"0", 100}, {"0", 110}}},
  };
  for (const auto& c : cases) {
    // A null guideline is shown as "-", because appending a null pointer to a std::string is
    // undefined.
    std::string what = std::string(c.plugin) + " " + (c.guideline ? c.guideline : "-");
    for (const auto& r : c.reports) {
      what += " " + r.file;
      for (const auto& o : r.originals) what += " [" + o.name + " " + o.software + "]";
    }
    SCOPED_TRACE(what);
    ReportStage stage(c.edition);
    if (c.guideline) stage.StageIndexGuideline(c.guideline);
    ReportXml xml;
    for (const auto& r : c.reports) {
      // Title and subtitle are the same in each group, since the cases vary only the file names
      // and the software.
      const auto group = ReportGroup("報告書", "本編", r.file, r.originals);
      xml.body.insert(xml.body.end(), group.begin(), group.end());
    }
    stage.StageReport(xml);
    const auto result = stage.Parse(c.plugin);
    // A failed run ends the whole test here and the later cases are not tried; a wrong status or
    // code below only marks its case and the loop goes on.
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.status, "");
    EXPECT_EQ(result.errors, "");  // the rule table was found
    std::vector<Code> codes;
    for (const auto& row : stage.Rows()) codes.push_back({row.data, row.err});
    EXPECT_EQ(codes, c.codes);
  }
}

// Elements: 1 group, 2 title, 3 subtitle, 4 file, 5-6 and 7-8 the originals; 9 group,
// 10 title, 11 empty subtitle, 12 file.
TEST(ReportParse, RecordsOfEveryFileWithTheTitlesAsTheyStand) {
  ReportStage stage("H2005");
  ReportXml xml;
  // The line break in the first title must be gone from the title records, while the empty
  // subtitle of the second group must still give a record with an empty text.
  xml.body = Join({ReportGroup("地質調査\r\n報告書", "本編", "REPORT01.PDF", {{"REP01_01.DOC", ""}, {"REP01_02.XLS", ""}}),
                   ReportGroup("設計報告書", "", "report01.pdf")});
  stage.StageReport(xml);
  // Medium 2 and a starting count of 5: the records must carry the 2 as MNO, and the count must
  // come back raised by the three rows found, as 8.
  const auto r = stage.Parse("MaltoA", 2, 5);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  // The second report repeats the first, letter case ignored.
  const std::vector<Finding> expected = {
      {12, kFile, "report01.pdf", 2}, {12, kFile, "report01.pdf", 100}, {12, kFile, "report01.pdf", 110}};
  EXPECT_EQ(Findings(stage.Rows()), expected);
  EXPECT_EQ(r.count, 5 + 3);

  // FOUND and FileSize are zero after a parse; the existence check fills them later. The second
  // name is recorded although it was refused with three codes, so a bad name does not drop a file
  // from the later check.
  const Dumped files = {
      {{"MNO", "2"}, {"IDX", "4"}, {"FOUND", "0"}, {"FileSize", "0"}, {"FileName", "REPORT01.PDF"}},
      {{"MNO", "2"}, {"IDX", "12"}, {"FOUND", "0"}, {"FileSize", "0"}, {"FileName", "report01.pdf"}},
  };
  EXPECT_EQ(stage.Dump("RepFile", "RepFile.BIN"), files);
  // IDX is the second of the two elements counted for each original, and RepFileName repeats the
  // report of the same group, which is what ties an original to its report.
  const Dumped originals = {
      {{"MNO", "2"}, {"IDX", "6"}, {"FOUND", "0"}, {"RepFileName", "REPORT01.PDF"}, {"OrgFileName", "REP01_01.DOC"}},
      {{"MNO", "2"}, {"IDX", "8"}, {"FOUND", "0"}, {"RepFileName", "REPORT01.PDF"}, {"OrgFileName", "REP01_02.XLS"}},
  };
  EXPECT_EQ(stage.Dump("RepOrgFile", "RepOrgFile.BIN"), originals);
  // One title record with each report and each original; line breaks removed.
  const Dumped titles = {
      {{"IDX", "4"}, {"Title", "地質調査報告書"}, {"Subtitle", "本編"}},
      {{"IDX", "6"}, {"Title", "地質調査報告書"}, {"Subtitle", "本編"}},
      {{"IDX", "8"}, {"Title", "地質調査報告書"}, {"Subtitle", "本編"}},
      {{"IDX", "12"}, {"Title", "設計報告書"}, {"Subtitle", ""}},
  };
  EXPECT_EQ(stage.Dump("RepTitle", "RepTitleFile.BIN"), titles);
}

TEST(ReportParse, AnotherEncodingIsCheckedAndNoted) {
  ReportStage stage("H2005");
  ReportXml xml;
  xml.encoding = "Windows-31J";
  xml.body = ReportGroup("報告書", "本編", "REPORT1.PDF");
  stage.StageReport(xml);
  const auto r = stage.Parse("MaltoA");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // The note does not stop the check: the exit code is still 0, and the malformed name still gets
  // its row and is counted.
  EXPECT_EQ(r.status, "1REPORT\\REPORT.XMLのencodingがShift_JIS以外に設定されています。");
  EXPECT_EQ(Findings(stage.Rows()), (std::vector<Finding>{{4, kFile, "REPORT1.PDF", 100}}));
  EXPECT_EQ(r.count, 1);
}

// Elements of group 1: 4 file, 6 and 8 originals; group 2: 12 file, an empty original
// (recorded under 15, the element after it); group 3: 18 file.
TEST(ReportExists, StoresMediumAndSizeAndReportsTheMissingFiles) {
  ReportStage stage("H2005");
  ReportXml xml;
  xml.body = Join({ReportGroup("報告書", "本編", "REPORT01.PDF", {{"REP01_01.DOC", ""}, {"REP01_02.DOC", ""}}),
                   ReportGroup("報告書", "資料編", "REPORT02.PDF", {{"", ""}}),
                   ReportGroup("報告書", "付録", "REPORT03.PDF")});
  stage.StageReport(xml);
  // The parse has to come first, since it writes the work files that the existence check reads and
  // updates.
  ASSERT_EQ(stage.Parse("MaltoA").status, "");
  const auto parsedRows = stage.Rows().size();  // the empty original's required row
  // Taken between the parse and the existence check, so that the byte comparison at the end shows
  // what the check alone changed.
  const std::string reportsBefore = testing::ReadBytes(stage.work() / "RepFile.BIN");

  // REPORT01.PDF on medium 2 only; REPORT02.PDF on both, the first one counts; a name
  // on a medium beyond the count is not found.
  const std::string reports = "<1*REPORT02.PDF*5><2*REPORT01.PDF*123456><2*REPORT02.PDF*9><3*REPORT03.PDF*7>";
  // Items for originals have no size part, as their records hold no size. The lower-case name must
  // still match REP01_01.DOC and give medium 2.
  const std::string originals = "<1*OTHER.DOC><2*rep01_01.doc>";
  // Two media and a starting count of 10; the two missing files raise it to 12.
  const auto r = stage.Exists("MaltoA", reports, originals, 2, 10);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.count, 12);

  const Dumped files = {
      {{"MNO", "1"}, {"IDX", "4"}, {"FOUND", "2"}, {"FileSize", "123456"}, {"FileName", "REPORT01.PDF"}},
      {{"MNO", "1"}, {"IDX", "12"}, {"FOUND", "1"}, {"FileSize", "5"}, {"FileName", "REPORT02.PDF"}},
      {{"MNO", "1"}, {"IDX", "18"}, {"FOUND", "0"}, {"FileSize", "0"}, {"FileName", "REPORT03.PDF"}},
  };
  EXPECT_EQ(stage.Dump("RepFile", "RepFile.BIN"), files);
  const auto orgs = stage.Dump("RepOrgFile", "RepOrgFile.BIN");
  ASSERT_EQ(orgs.size(), 3u);
  EXPECT_EQ(orgs[0].at("FOUND"), "2");
  EXPECT_EQ(orgs[1].at("FOUND"), "0");
  // This is the original with the empty name. It stays at 0 but gets no row for a missing file,
  // which is why only two rows are added below.
  EXPECT_EQ(orgs[2].at("FOUND"), "0");

  auto rows = stage.Rows();
  ASSERT_EQ(rows.size(), parsedRows + 2);
  // Leaves the rows of the existence check, 120 for a report and 130 for an original. Parsing can
  // also give 140 and 150, which this filter would keep, but this XML causes neither.
  std::erase_if(rows, [](const shared::ErrDataRow& row) { return row.err < 120; });
  const std::vector<Finding> missing = {{8, kOrg, "REP01_02.DOC", 130}, {18, kFile, "REPORT03.PDF", 120}};
  EXPECT_EQ(Findings(rows), missing);
  for (const auto& row : rows) {
    EXPECT_EQ(row.fname, "REPORT\\REPORT.XML");
    EXPECT_EQ(row.mno, 1);
    EXPECT_EQ(row.kind + row.len + row.fixLen, 0);
  }

  // Only FOUND and FileSize (bytes 8 to 15) of the found reports changed.
  const std::string reportsAfter = testing::ReadBytes(stage.work() / "RepFile.BIN");
  // The loop indexes both strings by the same position, so a difference in size must end the test
  // first.
  ASSERT_EQ(reportsAfter.size(), reportsBefore.size());
  for (std::size_t i = 0; i < reportsAfter.size(); ++i) {
    // The position within the record, which the next line pairs with the record's number. With
    // records of 152 bytes, byte 160 is byte 8 of the second record, the start of its FOUND, and
    // may change; from byte 304 on lies the third record, REPORT03.PDF, which was not found and
    // must stay the same throughout.
    const std::size_t at = i % shared::kRecordSize<RepFileRecord>;
    const bool found = i / shared::kRecordSize<RepFileRecord> < 2;
    if (!found || at < 8 || at >= 16) {
      EXPECT_EQ(reportsAfter[i], reportsBefore[i]) << "byte " << i;
    }
  }
}

// The "0" original is passed over only by MaltoD and only in a report of an edition that
// allows it (R0603; REPORT.XML has no later edition).
TEST(ReportExists, ZeroOriginalPassedOverByEdition) {
  struct Case {
    const char* plugin;
    const char* edition;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"MaltoD", "R0603", false}, {"MaltoD", "H2005", true}, {"MaltoD", "R0403", true}, {"MaltoA", "R0603", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.plugin) + " " + c.edition);
    ReportStage stage(c.edition);
    std::string bytes;
    // The records are written directly instead of parsed, so each plug-in and edition starts from
    // the same bytes. The second record, with an empty name, must give no row in any case.
    for (const RepOrgFileRecord& record :
         {RepOrgFileRecord{1, 6, 0, "REPORT01.PDF", "0"}, RepOrgFileRecord{1, 7, 0, "REPORT01.PDF", ""}}) {
      const auto encoded = Encode(record);
      bytes.append(encoded.begin(), encoded.end());
    }
    testing::WriteBytes(stage.work() / "RepOrgFile.BIN", bytes);
    // The list names neither record's original, so "0" counts as missing unless the plug-in passes
    // it over.
    const auto r = stage.Exists(c.plugin, "", "<1*REP01_01.DOC>", 1);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.result, 0);
    const std::vector<Finding> expected =
        c.reported ? std::vector<Finding>{{6, kOrg, "0", 130}} : std::vector<Finding>{};
    EXPECT_EQ(Findings(stage.Rows()), expected);
    // Nothing was found, so the file must be unchanged, whether or not "0" was reported.
    EXPECT_EQ(testing::ReadBytes(stage.work() / "RepOrgFile.BIN"), bytes);
  }
}

TEST(ReportExists, WithoutWorkFilesNothingHappens) {
  ReportStage stage("H2005");
  // No parse has run on this stage, so there are no records to look up: the listed files are
  // ignored and the count of 5 comes back as it was.
  const auto r = stage.Exists("MaltoA", "<1*REPORT01.PDF*1>", "<1*REP01_01.DOC>", 1, 5);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.count, 5);
  EXPECT_TRUE(stage.Rows().empty());
}

TEST(ReportExports, MaltoCHasNoReportChecker) {
  for (const char* plugin : {"MaltoA", "MaltoB", "MaltoC", "MaltoD"}) {
    SCOPED_TRACE(plugin);
    std::string error;
    auto library =
        platform::DynamicLibrary::Open(std::filesystem::path(VARNEL_BIN_DIR) / platform::PluginFileName(plugin), &error);
    ASSERT_NE(library, nullptr) << error;
    const bool report = std::string(plugin) != "MaltoC";
    // Function gives null for a name the library does not export, so one comparison checks both
    // that the three plug-ins have the entry point and that MaltoC lacks it.
    EXPECT_EQ(library->Function<VarnelExportFn>("MSXMLParsingReport") != nullptr, report);
    EXPECT_EQ(library->Function<VarnelExportFn>("FileExistsCheckRep") != nullptr, report);
  }
}

}  // namespace
}  // namespace varnel::design
