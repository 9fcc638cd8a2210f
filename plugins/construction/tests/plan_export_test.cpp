// The plan checker through real plug-in loads: codes, generic checks, work files,
// statuses and the existence check over the folder lists.
#include <gtest/gtest.h>

#include "construction/plan_checker.h"
#include "plan_stage.h"
#include "platform/dynlib.h"
#include "platform/paths.h"

namespace varnel::construction {
namespace {

using testing::Join;
using testing::PlanGroup;
using testing::PlanStage;
using testing::PlanXml;

// The fields of an error row that the tests compare, one to one with ErrDataRow except for fname,
// which Row leaves out. A test that cares about the file name therefore has to loop over the
// stored rows itself. The defaulted comparison covers the whole struct, so a field added here must
// also be filled in View and in each expected list.
struct Row {
  int mno;
  double idx;
  std::string name;
  int err;
  std::string data;
  int kind;
  int len;
  int fixLen;
  std::string errStr;
  bool operator==(const Row&) const = default;
};
// googletest finds this operator through the argument's namespace and uses it to print a failed
// comparison as readable values. It has to stay in the same namespace as Row.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.mno << "," << r.idx << "," << r.name << "," << r.err << "," << r.data << "," << r.kind << ","
            << r.len << "," << r.fixLen << "," << r.errStr << "}";
}
// Keeps the order in which the store returns the rows, so comparing the result with an expected
// list also tests that order.
std::vector<Row> View(const std::vector<shared::ErrDataRow>& rows) {
  std::vector<Row> out;
  for (const auto& r : rows) out.push_back({r.mno, r.idx, r.name, r.err, r.data, r.kind, r.len, r.fixLen, r.errStr});
  return out;
}

// The same idea for work-file records: medium, element index, found mark, title and name. The
// file-name list and the serial-number list share this layout; in the serial list the serial
// stands in fileName and the title is empty.
struct Rec {
  int mno;
  int idx;
  int found;
  std::string title;
  std::string fileName;
  bool operator==(const Rec&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rec& r) {
  return os << "{" << r.mno << "," << r.idx << "," << r.found << "," << r.title << "," << r.fileName << "}";
}
std::vector<Rec> View(const std::vector<frame::OrgFileRecord>& records) {
  std::vector<Rec> out;
  for (const auto& r : records) out.push_back({r.mno, r.idx, r.found, r.title, r.fileName});
  return out;
}

const std::string kFile = "施工計画書オリジナルファイル名";
const std::string kSerial = "シリアル番号";
// The leading 2 marks a status after which nothing is checked or written. The encoding status
// further down starts with 1, and checking goes on despite it.
const std::string kDtdStatus =
    "2PLAN.XMLにDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。";

// Each group is its element, serial and title, and four elements per file (the group, the
// name, the software and the content).
PlanXml CodesXml() {
  // The DTD version stays at the PlanXml default of 04, so a stage for this body must be set up
  // with DTD 04. The second group repeats the first file name in lower case under serial 01, the
  // third reuses serial 1 and holds four names that each break the form differently. The element
  // numbers leave out plandata itself: the first group is 1, its serial 2, its title 3, its file
  // group 4 and the file name 5.
  PlanXml xml;
  xml.body = Join({PlanGroup("1", "施工計画書その1", {"PLA01_01.PDF"}),   // 1-7
                   PlanGroup("01", "施工計画書その2", {"pla01_01.pdf"}),  // 8-14
                   PlanGroup("1", "施工計画書その3",                      // 15-33
                             {"PLA00_01.PDF", "PLA01_00.PDF", "PLA1A_01.PDF", "PLA01_1.PDF"})});
  return xml;
}

// Medium 2 and a starting count of 3 are passed in so that both can be recognised in the output:
// the rows and records must carry 2, and the returned count must go on from 3. One name can raise
// several codes: pla01_01.pdf gets 2 with its lower-case letters plapdf, 100 for the form and 110
// for the repeat. Serial 01 gets 140 but does not count as a repeat of 1, while the third group's
// serial 1 gets 130.
TEST(PlanParse, ReportsNameRuleDuplicatesAndSerialCodesInOrder) {
  PlanStage stage("H2005", "04");
  stage.StagePlan(CodesXml());
  const auto r = stage.Parse("FenraA", 2, 9999, 3);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.status, "");
  const std::vector<Row> expected = {
      {2, 9, kSerial, 140, "01", 1, 7, 0, ""},
      {2, 12, kFile, 2, "pla01_01.pdf", 3, 12, 0, "plapdf"},
      {2, 12, kFile, 100, "pla01_01.pdf", 3, 12, 0, ""},
      {2, 12, kFile, 110, "pla01_01.pdf", 0, 0, 0, ""},  // a duplicate, letter case ignored
      {2, 16, kSerial, 130, "1", 0, 0, 0, ""},
      {2, 19, kFile, 100, "PLA00_01.PDF", 3, 12, 0, ""},
      {2, 23, kFile, 100, "PLA01_00.PDF", 3, 12, 0, ""},
      {2, 27, kFile, 100, "PLA1A_01.PDF", 3, 12, 0, ""},
      {2, 31, kFile, 100, "PLA01_1.PDF", 3, 12, 0, ""},
  };
  EXPECT_EQ(View(stage.Rows()), expected);  // the store orders rows by index, then code
  for (const auto& row : stage.Rows()) EXPECT_EQ(row.fname, "PLAN\\PLAN.XML");
  // The count is a running total: the 3 handed in plus the nine rows added.
  EXPECT_EQ(r.count, 3 + 9);
  EXPECT_EQ(r.limit, 9999);

  // One record per file name and per serial number, with the title of its group.
  const std::vector<Rec> files = {
      {2, 5, 0, "施工計画書その1", "PLA01_01.PDF"}, {2, 12, 0, "施工計画書その2", "pla01_01.pdf"},
      {2, 19, 0, "施工計画書その3", "PLA00_01.PDF"}, {2, 23, 0, "施工計画書その3", "PLA01_00.PDF"},
      {2, 27, 0, "施工計画書その3", "PLA1A_01.PDF"}, {2, 31, 0, "施工計画書その3", "PLA01_1.PDF"},
  };
  EXPECT_EQ(View(stage.Records("PlanOrgFile.BIN")), files);
  const std::vector<Rec> serials = {{2, 2, 0, "", "1"}, {2, 9, 0, "", "01"}, {2, 16, 0, "", "1"}};
  // Repeated serials are kept as separate records, here both with the value 1, told apart by their
  // element indexes 2 and 16.
  EXPECT_EQ(View(stage.Records("SirialPlanFile.BIN")), serials);
}

// The naming edition from INDEX_C.XML's guideline decides the length and extension.
TEST(PlanParse, NamingEditionFromTheIndexGuideline) {
  // The edition and dtd fields prepare the stage, while guideline goes into INDEX_C.XML. The codes
  // are listed in the order the store returns them.
  struct Case {
    const char* plugin;
    const char* edition;
    const char* dtd;
    const char* guideline;  // nullptr: no INDEX_C.XML staged
    std::string name;
    std::vector<int> codes;
  };
  // The base name PLA01_01 and the dot take 9 characters, so 55 more make exactly 64, the longest
  // name FenraB accepts here. One further X makes 65 and brings both the length code 3 and the
  // form code 100.
  const std::string ext55(55, 'X');
  const std::vector<Case> cases = {
      {"FenraC", "H3103", "06", "土木201903-01", "PLA01_01.DOCX", {}},
      {"FenraC", "H3103", "06", "土木202003-01", "PLA01_01.DOCX", {100}},  // not in FenraC's table
      {"FenraC", "H3103", "06", nullptr, "PLA01_01.DOCX", {100}},
      {"FenraA", "H2005", "04", "土木201903-01", "PLA01_01.DOCX", {3, 100}},  // never read; 13 bytes > 12
      {"FenraB", "H2209", "05", "土木202003-01", "PLA01_01." + ext55, {}},
      {"FenraB", "H2209", "05", "土木202003-01", "PLA01_01." + ext55 + "X", {3, 100}},
      {"FenraB", "H2209", "05", "土木200805-01", "PLA01_01.DOCX", {100}},
      {"FenraB", "H2209", "05", "土木202602-01", "PLA01_01.PDF", {}},
  };
  for (const auto& c : cases) {
    // A null guideline is shown as a dash, since a std::string must not be built from a null
    // pointer.
    SCOPED_TRACE(std::string(c.plugin) + " " + (c.guideline ? c.guideline : "-") + " " + c.name);
    // A new stage for each case keeps rows and an INDEX_C.XML from one case out of the next, which
    // matters for the case that has no index file.
    PlanStage stage(c.edition, c.dtd);
    if (c.guideline) stage.StageIndexGuideline(c.guideline);
    PlanXml xml;
    xml.dtdVersion = c.dtd;
    xml.body = PlanGroup("1", "計画", {c.name});
    stage.StagePlan(xml);
    const auto r = stage.Parse(c.plugin);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.status, "");
    std::vector<int> codes;
    for (const auto& row : stage.Rows()) codes.push_back(row.err);
    EXPECT_EQ(codes, c.codes);
  }
}

// An empty leaf is noticed only when the next element arrives, so its row carries that element's
// index. The empty title is element 3 and is reported at 4; the empty name is element 12 and is
// reported at 13. The second title contains a line break, which must raise no row and must be gone
// from the record.
TEST(PlanParse, GenericChecksReportAnEmptyLeafUnderTheNextIndex) {
  PlanStage stage("H2209", "05");
  PlanXml xml;
  xml.dtdVersion = "05";
  xml.body = Join({PlanGroup("1", "", {"PLA01_01.PDF"}), PlanGroup("2", "計画\r\n書", {""})});
  stage.StagePlan(xml);
  const auto r = stage.Parse("FenraB");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  const std::vector<Row> expected = {
      {1, 4, "施工計画書名称", 1, "", 4, 254, 0, ""},  // reported under the オリジナルファイル情報 that follows
      {1, 13, kFile, 1, "", 3, 64, 0, ""},
  };
  EXPECT_EQ(View(stage.Rows()), expected);
  // The empty title and the empty name still make records, the name under the index it is
  // checked at; line breaks are removed.
  const std::vector<Rec> files = {{1, 5, 0, "", "PLA01_01.PDF"}, {1, 13, 0, "計画書", ""}};
  EXPECT_EQ(View(stage.Records("PlanOrgFile.BIN")), files);
}

// Separates statuses that only warn from those that stop the check. In the UTF-8 case the bytes
// really are UTF-8, matching the declaration, and all nine rows still appear. Without a DOCTYPE,
// or with a lower-case DTD name, no row is stored and neither work file is created.
TEST(PlanParse, StatusesOfTheDeclarations) {
  struct Case {
    const char* what;
    std::string encoding;
    bool doctype;
    std::string dtdName;
    bool utf8;
    std::string status;
    bool checked;  // rows and work files written
  };
  const std::vector<Case> cases = {
      {"lower-case Shift_JIS", "shift_jis", true, "", false, "", true},
      {"UTF-8", "UTF-8", true, "", true, "1PLAN\\PLAN.XMLのencodingがShift_JIS以外に設定されています。", true},
      {"no DOCTYPE", "Shift_JIS", false, "", false, kDtdStatus, false},
      {"DTD name in lower case", "Shift_JIS", true, "plan04.dtd", false, kDtdStatus, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlanStage stage("H2005", "04");
    std::filesystem::copy_file(stage.work() / "CD" / "PLAN" / "PLAN04.DTD", stage.work() / "CD" / "PLAN" / "plan04.dtd");
    PlanXml xml = CodesXml();
    xml.encoding = c.encoding;
    xml.doctype = c.doctype;
    xml.dtdName = c.dtdName;
    if (c.utf8) stage.StagePlanRaw(xml.Text());
    else stage.StagePlan(xml);
    const auto r = stage.Parse("FenraA", 1, 9999, 4);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(stage.Rows().size(), c.checked ? 9u : 0u);
    // With 4 handed in, a checked file returns 4 + 9 = 13, and a stopped one returns the 4
    // unchanged.
    EXPECT_EQ(r.count, c.checked ? 13 : 4);
    EXPECT_EQ(std::filesystem::exists(stage.work() / "PlanOrgFile.BIN"), c.checked);
    EXPECT_EQ(std::filesystem::exists(stage.work() / "SirialPlanFile.BIN"), c.checked);
  }
}

TEST(PlanParse, AFailedLoadKeepsTheWorkFilesOfTheEarlierCall) {
  PlanStage stage("H2005", "04");
  stage.StagePlan(CodesXml());
  ASSERT_EQ(stage.Parse("FenraA").status, "");
  const std::string before = testing::ReadBytes(stage.work() / "PlanOrgFile.BIN");
  // Without this, two empty reads would compare equal at the end and prove nothing.
  ASSERT_FALSE(before.empty());
  // The text breaks off with both elements still open. Only the first digit of the status is
  // compared, so the wording after it may vary.
  stage.StagePlanRaw("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<plandata><施工計画書情報>");
  const auto r = stage.Parse("FenraA");
  EXPECT_EQ(r.status.substr(0, 1), "2");
  EXPECT_EQ(testing::ReadBytes(stage.work() / "PlanOrgFile.BIN"), before);
}

// Parse has to run first, because the existence check reads the names from the work file and
// writes its result back there. List items have the form <medium*name>. The last name in the XML
// is written with entities and becomes PLA01_03.PDF><2*PLA01_01.PDF once parsed. A plain substring
// search would find that text across the last two list items, so the test fails if items are not
// compared one by one.
TEST(PlanExists, FindsFilesOnAnyMediumAndReportsTheMissingOnes) {
  PlanStage stage("H2209", "05");
  PlanXml xml;
  xml.dtdVersion = "05";
  xml.body = PlanGroup("1", "計画", {"PLA01_01.PDF", "PLA01_02.PDF", "", "PLA01_03.PDF&gt;&lt;2*PLA01_01.PDF"});
  stage.StagePlan(xml);
  ASSERT_EQ(stage.Parse("FenraB", 1, 9999, 0).status, "");
  const auto parsedRows = stage.Rows().size();  // the empty name's required row
  const std::string before = testing::ReadBytes(stage.work() / "PlanOrgFile.BIN");

  // A name holding the list's delimiters matches no item, however the list runs on.
  const std::string list = "<1*OTHER.PDF><2*pla01_01.pdf><2*PLA01_03.PDF><2*PLA01_01.PDF>";
  const auto r = stage.Exists("FenraB", list, 2, 7);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.result, 0);
  // The 7 handed in plus two missing files. The empty name keeps found at 0 but gets no row of its
  // own.
  EXPECT_EQ(r.count, 9);
  const auto records = stage.Records("PlanOrgFile.BIN");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].found, 2);  // on medium 2 only, letter case ignored
  EXPECT_EQ(records[1].found, 0);
  EXPECT_EQ(records[2].found, 0);
  EXPECT_EQ(records[3].found, 0);
  auto rows = stage.Rows();
  ASSERT_EQ(rows.size(), parsedRows + 2);
  // The rows from Parse are still in the store, so only those of the existence check are kept for
  // the comparison.
  std::erase_if(rows, [](const shared::ErrDataRow& row) { return row.err != kPlanFileMissing; });
  const std::vector<Row> missing = {{1, 9, kFile, 120, "PLA01_02.PDF", 0, 0, 0, ""},
                                    {1, 17, kFile, 120, "PLA01_03.PDF><2*PLA01_01.PDF", 0, 0, 0, ""}};
  EXPECT_EQ(View(rows), missing);
  for (const auto& row : rows) EXPECT_EQ(row.fname, "PLAN\\PLAN.XML");

  // Only the FOUND field (bytes 8 to 11) changed.
  const std::string after = testing::ReadBytes(stage.work() / "PlanOrgFile.BIN");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Works because the file is nothing but records of equal size: the remainder is the offset
    // within a record, and dividing by 4 gives the field number. Offsets 8 to 11 give 2, the field
    // that may differ.
    if ((i % shared::kRecordSize<frame::OrgFileRecord>) / 4 != 2) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
}

// A missing work file is not an error: the call succeeds, the count of 5 comes back unchanged, and
// no row or file is created.
TEST(PlanExists, WithoutAWorkFileNothingHappens) {
  PlanStage stage("H2005", "04");
  const auto r = stage.Exists("FenraA", "<1*PLA01_01.PDF>", 1, 5);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.count, 5);
  EXPECT_TRUE(stage.Rows().empty());
  EXPECT_FALSE(std::filesystem::exists(stage.work() / "PlanOrgFile.BIN"));
}

// Each plug-in exports only what its family has built: the plan checker in FenraA to C.
TEST(PlanExports, OnlyThePlanPluginsExportThePlanChecker) {
  // FenraD is loaded too, to show that it is a working plug-in with the right ABI version that
  // merely lacks the two plan exports. Looking up an absent export gives null, which is what the
  // comparisons rely on.
  for (const char* plugin : {"FenraA", "FenraB", "FenraC", "FenraD"}) {
    SCOPED_TRACE(plugin);
    const auto file = std::filesystem::path(VARNEL_BIN_DIR) / platform::PluginFileName(plugin);
    std::string error;
    auto library = platform::DynamicLibrary::Open(file, &error);
    ASSERT_NE(library, nullptr) << error;
    auto version = library->Function<VarnelAbiVersionFn>(VARNEL_ABI_VERSION_EXPORT);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), VARNEL_ABI_VERSION);
    const bool plan = std::string(plugin) == "FenraA" || std::string(plugin) == "FenraB" ||
                      std::string(plugin) == "FenraC";
    EXPECT_EQ(library->Function<VarnelExportFn>("MSXMLParsingPlan") != nullptr, plan);
    EXPECT_EQ(library->Function<VarnelExportFn>("FileExistsCheckPlan") != nullptr, plan);
  }
}

}  // namespace
}  // namespace varnel::construction
