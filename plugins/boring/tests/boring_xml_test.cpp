// BORING\BORING.XML through real plug-in loads: codes per edition, the work files read
// back with workfile-dump, the job box, the serial chain and the existence passes.
#include <gtest/gtest.h>

#include "boring/boring_xml.h"
#include "boring_stage.h"
#include "shared/boring_records.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"

namespace varnel::boring {
namespace {

using testing::BoringStage;
using testing::Code;
using testing::Codes;
using testing::E;
using testing::Finding;
using testing::Findings;
using testing::Group;
using testing::Join;

// The defaults describe a boring that draws no finding under H2810, with serial 1 repeated as 0001
// in all three file names. A test can change one field and expect only that field's code; H2012
// loads also need another datum and sometimes another kind.
struct Boring {
  std::string name = "No.1";
  std::string serial = "1";
  std::string lonD = "139", lonM = "45", lonS = "30.1234";
  std::string latD = "35", latM = "40", latS = "10.5";
  std::string datum = "02";
  std::string elevation = "12.30";
  std::string length = "20.00";
  std::string kind = "土質（標準貫入試験用）";
  std::string data = "BED0001.XML";
  std::string log = "BRG0001.PDF";
  std::string simplified = "BRG0001.P21";
};

// One ボーリング情報 in the order of the shipped DTDs.
std::vector<std::string> BoringInfo(const std::string& edition, const Boring& b) {
  // Only the name of the length element differs by edition. The count and order of elements stay
  // the same, so the element numbers the tests expect hold for both editions.
  const std::string lengthName = edition == "H2810" ? "総削孔長" : "掘進長";
  // Counting groups as well as their children this gives 21 elements: the serial is the 3rd, the
  // data file name the 17th and the log file name the 19th. Adding or moving an element shifts the
  // fixed indexes 19, 26, 42 and 47 used below.
  return Group("ボーリング情報",
               Join({{E("ボーリング名", b.name), E("ボーリング連番", b.serial)},
                     Group("経度", {E("経度_度", b.lonD), E("経度_分", b.lonM), E("経度_秒", b.lonS)}),
                     Group("緯度", {E("緯度_度", b.latD), E("緯度_分", b.latM), E("緯度_秒", b.latS)}),
                     {E("測地系", b.datum), E("孔口標高", b.elevation), E(lengthName, b.length), E("柱状図区分", b.kind)},
                     Group("ボーリング交換用データ", {E("ボーリング交換用データファイル名", b.data)}),
                     Group("電子柱状図", {E("電子柱状図ファイル名", b.log)}),
                     Group("電子簡略柱状図", {E("電子簡略柱状図ファイル名", b.simplified)})}));
}

// Two elements, the group and its value, come before the first boring and so add 2 to each
// boring's element numbers.
std::vector<std::string> Guideline(const std::string& value) { return Group("基礎情報", {E("適用要領基準", value)}); }

// Whatever is not H2810 gets the older guideline, under which the one-digit datum rule applies.
std::string CivilGuideline(const std::string& edition) { return edition == "H2810" ? "土木201610-01" : "土木200812-01"; }

// The guideline goes first because the datum rule depends on it when a boring is read. An empty
// argument stands for the edition's civil guideline, so this helper cannot write an empty 適用要領基準.
std::vector<std::string> BoringBody(const std::string& edition, const std::vector<Boring>& borings,
                                    const std::string& guideline = {}) {
  std::vector<std::string> body = Guideline(guideline.empty() ? CivilGuideline(edition) : guideline);
  for (const auto& b : borings) body = Join({body, BoringInfo(edition, b)});
  return body;
}

// Stages the XML, runs the parse and hands back the finding rows. The exit code and status are
// checked here so that a load that failed is not mistaken for a document without findings.
std::vector<shared::ErrDataRow> ParseRows(BoringStage& stage, const std::vector<std::string>& body,
                                          const std::string& kind = "C") {
  stage.StageBoring(body);
  const auto r = stage.Parse("MSXMLParsingBoring", "BORING\\BORING.XML", kind);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "") << r.errors;
  return stage.Rows();
}

// Each case changes a valid boring and lists the exact codes, in order, that the change must draw.
// A code too many fails as surely as a missing one.
TEST(BoringXml, CodesPerEdition) {
  struct Case {
    const char* label;
    const char* edition;
    std::function<void(Boring&)> change;
    std::vector<Code> codes;
  };
  // One bad value mostly draws one code: 181 is reported as beyond 180 and not also as outside
  // Japan, and the malformed BED001.XML gets 110 without the serial mismatch 210. Serial 12345
  // gets 160 because the chain starts at 1, yet no 210, as its names are matched on the last four
  // digits, 2345.
  const std::vector<Case> cases = {
      {"valid H2810", "H2810", [](Boring&) {}, {}},
      {"valid H2012", "H2012", [](Boring& b) { b.kind = "土質"; b.datum = "1"; }, {}},
      {"longitude not a number", "H2810", [](Boring& b) { b.lonD = "東"; }, {{"東", 143}}},
      {"longitude beyond 180", "H2810", [](Boring& b) { b.lonD = "181"; }, {{"181", 182}}},
      {"longitude outside Japan", "H2810", [](Boring& b) { b.lonD = "121"; }, {{"121", 170}}},
      {"latitude outside Japan", "H2810", [](Boring& b) { b.latD = "46"; }, {{"46", 180}}},
      {"latitude beyond 90", "H2810", [](Boring& b) { b.latD = "-91"; }, {{"-91", 185}}},
      {"minutes", "H2810", [](Boring& b) { b.lonM = "60"; }, {{"60", 190}}},
      {"seconds at 60", "H2810", [](Boring& b) { b.latS = "60"; }, {{"60", 200}}},
      {"seconds not a number", "H2810", [](Boring& b) { b.latS = "1a"; }, {{"1a", 142}}},
      {"elevation not a number", "H2810", [](Boring& b) { b.elevation = "G.L."; }, {{"G.L.", 142}}},
      {"two-digit datum under H2810", "H2810", [](Boring& b) { b.datum = "1"; }, {{"1", 145}}},
      {"two-digit datum under OrtaA's H2005 tag", "H2012", [](Boring& b) { b.kind = "岩盤"; b.datum = "01"; },
       {{"01", 140}}},
      {"half-width parentheses pass in OrtaB", "H2810", [](Boring& b) { b.kind = "土質(オールコア用)"; }, {}},
      {"half-width parentheses in OrtaA", "H2012", [](Boring& b) { b.kind = "土質(オールコア用)"; b.datum = "0"; },
       {{"土質(オールコア用)", 100}}},
      {"data file name", "H2810", [](Boring& b) { b.data = "BED001.XML"; }, {{"BED001.XML", 110}}},
      {"data file of another boring", "H2810", [](Boring& b) { b.data = "BED0002.XML"; }, {{"BED0002.XML", 210}}},
      {"serial 12345 names 2345", "H2810",
       [](Boring& b) { b.serial = "12345"; b.data = "BED2345.XML"; b.log = "BRG2345.PDF"; b.simplified = "BRG2345.P21"; },
       {{"12345", 160}}},
      {"log of lower case", "H2810", [](Boring& b) { b.log = "brg0001.pdf"; }, {{"brg0001.pdf", 110}}},
      {"simplified log with a long extension", "H2810", [](Boring& b) { b.simplified = "BRG0001.TIFF"; },
       {{"BRG0001.TIFF", 110}}},
      {"data file name leading out of its folder", "H2810", [](Boring& b) { b.data = "..\\BED0001.XML"; },
       {{"..\\BED0001.XML", 110}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new stage for each case keeps the rows and work files of one load out of the next.
    BoringStage stage(c.edition);
    Boring b;
    // The default datum 02 would draw 140 under this edition's guideline. The one-digit value has
    // to be set before the case's change runs, or it would overwrite the datum that a case sets
    // itself.
    if (std::string(c.edition) == "H2012") b.datum = "0";
    c.change(b);
    EXPECT_EQ(Codes(ParseRows(stage, BoringBody(c.edition, {b})), 100), c.codes);
  }
}

// Acceptance depends on the edition, the kind and the guideline together, and the kind picks the
// code of a refusal: 220 for C, 230 for E, 240 for M and 999 for X.
TEST(BoringXml, GuidelineByKind) {
  struct Case {
    const char* edition;
    const char* kind;
    const char* guideline;
    int code;  // 0: accepted
  };
  // Kind X refuses even 土木201610-01, which kind C accepts under the same edition.
  const std::vector<Case> cases = {
      {"H2810", "C", "土木201610-01", 0},   {"H2810", "C", "土木200812-01", 220},
      {"H2012", "C", "土木200812-01", 0},   {"H2012", "C", "土木201603-01", 0},
      {"H2012", "C", "土木201610-01", 220}, {"H2810", "E", "電通200406-01", 0},
      {"H2810", "E", "土木201610-01", 230}, {"H2810", "M", "機械200510-01", 0},
      {"H2810", "M", "電通200406-01", 240}, {"H2810", "X", "土木201610-01", 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.kind + " " + c.guideline);
    BoringStage stage(c.edition);
    Boring b;
    b.datum = "1";  // the one-digit datum holds unless the guideline set the H2803 or H2810 tag
    if (std::string(c.edition) == "H2012") b.kind = "土質";
    // A two-digit datum is right only after an accepted civil guideline that is new enough. H2810
    // with kind C and 土木200812-01 is refused, so the datum stays "1" and 220 is the only code;
    // with 土木201610-01 it becomes "01".
    const bool twoDigits = std::string(c.kind) == "C" && c.code == 0 &&
                           (std::string(c.edition) == "H2810" || std::string(c.guideline) == "土木201603-01");
    if (twoDigits) b.datum = "01";
    std::vector<Code> expected;
    // The finding carries the guideline text itself as its data. Code 0 leaves the expected list
    // empty.
    if (c.code) expected.push_back({c.guideline, c.code});
    EXPECT_EQ(Codes(ParseRows(stage, BoringBody(c.edition, {b}, c.guideline), c.kind), 100), expected);
  }
}

// Values are judged in document order. Here the datum is read before any guideline has been seen,
// so "01" draws 140, although the same value passes when 土木201610-01 comes first.
TEST(BoringXml, DatumBeforeTheGuidelineKeepsTheOneDigitRule) {
  BoringStage stage("H2810");
  Boring b;
  b.datum = "01";
  // The body is joined by hand because BoringBody puts the guideline in front.
  const auto body = Join({BoringInfo("H2810", b), Guideline("土木201610-01")});
  EXPECT_EQ(Codes(ParseRows(stage, body), 100), (std::vector<Code>{{"01", 140}}));
}

TEST(BoringXml, SerialChain) {
  struct Case {
    std::vector<std::string> serials;
    std::vector<bool> rejected;
  };
  // The first serial must be 1 and each later one must follow the serial before it, even if that
  // one was rejected: in 2, 3 only the 2 fails. After "x" there is no number to follow, so 3 fails
  // too. Serials compare as numbers, which lets "01" be followed by "2".
  const std::vector<Case> cases = {
      {{"1", "2", "3"}, {false, false, false}}, {{"1", "2", "4"}, {false, false, true}},
      {{"2", "3"}, {true, false}},              {{"1", "x", "3"}, {false, true, true}},
      {{""}, {true}},                           {{"01", "2"}, {false, false}},
  };
  // The chain is first tried on its own, without a plug-in, and then once more through a full load
  // below.
  for (const auto& c : cases) EXPECT_EQ(RejectedSerials(c.serials), c.rejected);

  BoringStage stage("H2810");
  std::vector<Boring> borings(3);
  const char* serials[] = {"1", "x", "3"};
  // The file names follow the position, 0001 to 0003, while the second serial is "x". All names
  // are therefore well formed and distinct, and only serial findings can arise.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    borings[i].serial = serials[i];
    borings[i].data = "BED000" + n + ".XML";
    borings[i].log = "BRG000" + n + ".PDF";
    borings[i].simplified = "BRG000" + n + ".P21";
  }
  const auto rows = ParseRows(stage, BoringBody("H2810", borings));
  // The load also reports names that do not hold their serial, so the chain's code 160 is picked
  // out before comparing.
  std::vector<Finding> serialRows;
  for (const auto& r : rows)
    if (r.err == 160) serialRows.push_back({r.idx, r.name, r.data, r.err});
  // ボーリング連番 is the 3rd element of each 21-element boring after the 2 of 基礎情報.
  EXPECT_EQ(serialRows, (std::vector<Finding>{{26, "ボーリング連番", "x", 160}, {47, "ボーリング連番", "3", 160}}));
  // The names of the second boring do not hold its serial.
  int serialInName = 0;
  // The three are the data, log and simplified log names of the second boring. The third adds
  // none: its names hold 3, and the name check goes by the serial as written even though the chain
  // rejected it.
  for (const auto& r : rows) serialInName += r.err == 210;
  EXPECT_EQ(serialInName, 3);
}

// Follows two borings from the XML into the three work files for both record layouts, including an
// empty name, a name too long for its field and a missing element.
TEST(BoringXml, WorkFilesOfEachEdition) {
  for (const std::string edition : {"H2810", "H2012"}) {
    SCOPED_TRACE(edition);
    BoringStage stage(edition);
    Boring first;
    first.datum = edition == "H2810" ? "02" : "0";
    first.kind = edition == "H2810" ? "岩盤" : "地すべり";
    // 136 bytes: 134 of "A" and one double-byte character do not fit with the zero byte.
    first.simplified = std::string(134, 'A') + "表";
    // Copying keeps the name, datum and kind equal, so only the serial and the file names tell the
    // two records apart.
    Boring second = first;
    second.serial = "2";
    second.data = "BED0002.XML";
    second.log = "";
    second.simplified = "BRG0002.P21";
    // The search for the name to erase starts at 25 to get past the first boring's own name.
    // Starting from the beginning would erase that one and leave nothing to carry over.
    auto body = BoringBody(edition, {first, second});
    // The second boring has no ボーリング名: its record carries the first one's.
    body.erase(std::find(body.begin() + 25, body.end(), E("ボーリング名", "No.1")));
    // The returned rows are not needed; this load is run for the work files it writes.
    ParseRows(stage, body);

    // The two layouts differ in record size, 828 against 812 bytes, so a file read with the wrong
    // layout would be cut at the wrong places.
    const std::string layout = edition == "H2810" ? "BedFile" : "BedFileH2012";
    const std::size_t size = edition == "H2810" ? 828 : 812;
    // Records have a fixed size and no header precedes them, so two borings give exactly twice the
    // record size.
    EXPECT_EQ(std::filesystem::file_size(stage.work() / "BedFile.BIN"), 2 * size);
    const auto bed = stage.Dump(layout, "BedFile.BIN");
    ASSERT_EQ(bed.size(), 2u);
    EXPECT_EQ(bed[0].at("MNo"), "1");
    // 19 is the data file name: 2 elements of 基礎情報 plus the 17th of the boring.
    EXPECT_EQ(bed[0].at("Idx"), "19");
    // The parse leaves 0 here; the existence pass later stores the number of the medium that holds
    // the file.
    EXPECT_EQ(bed[0].at("FMNo"), "0");
    EXPECT_EQ(bed[0].at("Data"), "BED0001.XML");
    EXPECT_EQ(bed[0].at("Keido_S"), "30.1234");
    // The key is the same in both layouts, although the value comes from 総削孔長 under H2810 and from
    // 掘進長 under H2012.
    EXPECT_EQ(bed[0].at("SousakukoTyo"), "20.00");
    EXPECT_EQ(bed[0].at("TyuzyozuKubun"), first.kind);
    EXPECT_EQ(bed[1].at("BRNo"), "2");
    // The value of the first boring remains when the element is absent.
    EXPECT_EQ(bed[1].at("BrgName"), "No.1");
    EXPECT_EQ(bed[1].at("Data"), "BED0002.XML");

    const auto logs = stage.Dump("FileRef", "Boring2File.BIN");
    ASSERT_EQ(logs.size(), 2u);  // an empty name is listed too
    EXPECT_EQ(logs[1].at("Data"), "");
    const auto simplified = stage.Dump("FileRef", "Boring3File.BIN");
    ASSERT_EQ(simplified.size(), 2u);
    // The double-byte character is dropped whole; half of it would leave a broken byte at the end
    // of the name.
    EXPECT_EQ(simplified[0].at("Data"), std::string(134, 'A'));
    // The dump cannot show what follows the text, so the bytes are read directly. The name field
    // is the 136 bytes from offset 12: 134 letters and then two zero bytes, with no trace of the
    // dropped character.
    const auto raw = testing::ReadBytes(stage.work() / "Boring3File.BIN");
    EXPECT_EQ(raw.substr(12, 136), std::string(134, 'A') + std::string(2, '\0'));
  }
}

// MasterIdxData.BIN with the job's box.
void WriteJobBox(BoringStage& stage, const std::string& w, const std::string& e, const std::string& n,
                 const std::string& s) {
  // The edges are found by their item names, written in the order west, east, north, south.
  std::vector<shared::IdxDataRecord> records = {
      {"西側境界座標経度", w}, {"東側境界座標経度", e}, {"北側境界座標緯度", n}, {"南側境界座標緯度", s}};
  // A failed assertion leaves only this helper, which has to return void for ASSERT_TRUE to
  // compile.
  ASSERT_TRUE(shared::WriteRecordFile(stage.work() / "MasterIdxData.BIN", records));
}

// A boring outside the job's box gets one finding for its position. The cases fix the edges as
// inclusive and show what a missing edge does.
TEST(BoringXml, BoringsAgainstTheJobBox) {
  struct Case {
    const char* label;
    // Edges are digits run together, degrees first: 1394500 is 139°45′00″ and 0354500 is
    // 35°45′00″.
    std::string w, e, n, s;
    std::string lonM, lonS;  // of 139°
    bool finding;
  };
  // With the west edge at 139°45′00″ a boring at 44′59.96″ is 0.04″ too far west and is reported.
  // A missing west edge takes the east one's value, so the box shrinks to a meridian and 45′30″ is
  // off it. Without north and south edges nothing is compared: 139°10′ passes although it lies
  // west of 139°45′.
  const std::vector<Case> cases = {
      {"inside", "1394000", "1395000", "0354500", "0353500", "45", "30", false},
      {"on the west edge", "1394500", "1395000", "0354500", "0353500", "45", "00", false},
      {"just west of it", "1394500", "1395000", "0354500", "0353500", "44", "59.96", true},
      {"no west and east edges", "99999999", "99999999", "0354500", "0353500", "10", "00", false},
      {"no north and south edges", "1394500", "1395000", "0", "", "10", "00", false},
      {"west edge taken from the east one", "99999999", "1394500", "0354500", "0353500", "45", "00", false},
      {"off the collapsed meridian", "99999999", "1394500", "0354500", "0353500", "45", "30", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BoringStage stage("H2810");
    // The box has to be on disk before the parse, which compares the borings with it.
    WriteJobBox(stage, c.w, c.e, c.n, c.s);
    Boring b;
    b.lonM = c.lonM;
    b.lonS = c.lonS;
    // 35°40′00″ lies between the 35°35′ and 35°45′ of the cases, so the longitude alone decides.
    b.latM = "40";
    b.latS = "00";
    std::vector<Finding> expected;
    // The finding belongs to the boring as a whole: it has the index of the data file name but no
    // data text.
    if (c.finding) expected.push_back({19, "ボーリング位置", "", 250});
    EXPECT_EQ(Findings(ParseRows(stage, BoringBody("H2810", {b}))), expected);
  }
}

TEST(BoringXml, DuplicateNamesGetBothRows) {
  BoringStage stage("H2810");
  Boring first, second;
  // The log and simplified log are renamed to match serial 2, which leaves the data file name as
  // the only repeat. That name draws 120 for the repeat and 210 because it holds 1 and not 2.
  second.serial = "2";
  second.log = "BRG0002.PDF";
  second.simplified = "BRG0002.P21";
  // The second boring names the first one's data file.
  const auto rows = ParseRows(stage, BoringBody("H2810", {first, second}));
  EXPECT_EQ(Codes(rows, 100), (std::vector<Code>{{"BED0001.XML", 120}, {"BED0001.XML", 210}}));
}

TEST(BoringXml, FilesFoundOnTheMedia) {
  BoringStage stage("H2810");
  Boring first, second;
  // The lower-case name already draws a finding in the parse, yet the existence pass must still
  // find the file.
  first.log = "brg0001.pdf";
  second.serial = "2";
  second.data = "BED0002.XML";
  second.log = "BRG0002.PDF";
  second.simplified = "BRG0002.P21";
  ParseRows(stage, BoringBody("H2810", {first, second}));
  // Counting the rows now lets the check after the existence pass tell its rows from those of the
  // parse.
  const auto parsed = stage.Rows().size();

  // BED0002.XML only on medium 2; BRG0002.PDF only in a sub-folder of BORING\LOG, so
  // not in its list; brg0001.pdf found as BRG0001.PDF.
  const std::string data = "<1*BED0001.XML><2*BED0002.XML>";
  // SUB is listed as an entry of the folder, but what lies in it is not.
  const std::string log = "<1*BRG0001.PDF><1*SUB>";
  const std::string dra = "<1*BRG0001.P21><1*BRG0002.P21>";
  // The lists come in the order data, log, simplified log, and the last argument is the number of
  // media.
  const auto r = stage.Exists("FileExistsCheckBoring", {data, log, dra}, 2);
  EXPECT_EQ(r.result, 0) << r.errors;
  const auto bed = stage.Dump("BedFile", "BedFile.BIN");
  ASSERT_EQ(bed.size(), 2u);
  // Each record takes the number of the medium on which its file was found.
  EXPECT_EQ(bed[0].at("FMNo"), "1");
  EXPECT_EQ(bed[1].at("FMNo"), "2");
  const auto logs = stage.Dump("FileRef", "Boring2File.BIN");
  EXPECT_EQ(logs[0].at("FOUND"), "1");
  EXPECT_EQ(logs[1].at("FOUND"), "0");
  const auto rows = stage.Rows();
  // One more row means that only BRG0002.PDF is missing; the other five names were found.
  ASSERT_EQ(rows.size(), parsed + 1);
  // 42 is the log of the second boring: 2 for 基礎情報, 21 for the first boring and 19 within the
  // second.
  EXPECT_EQ(Findings({rows.back()}), (std::vector<Finding>{{42, "電子柱状図ファイル名", "BRG0002.PDF", 131}}));
  EXPECT_EQ(rows.back().fname, "BORING\\BORING.XML");

  // No medium: every listed name is missing.
  BoringStage none("H2810");
  ParseRows(none, BoringBody("H2810", {Boring{}}));
  // The lists do hold all three names of the default boring, so the medium count of 0 alone makes
  // them missing. The data file gets 130, the log 131 and the simplified log 132.
  none.Exists("FileExistsCheckBoring", {data, log, dra}, 0);
  std::vector<int> codes;
  for (const auto& row : none.Rows()) codes.push_back(row.err);
  EXPECT_EQ(codes, (std::vector<int>{130, 131, 132}));
}

TEST(BoringXml, WithoutWorkFilesTheExistenceCheckFindsNothing) {
  BoringStage stage("H2810");
  // No parse has run, so there are no records to look up. That counts as success with no rows, not
  // as an error.
  const auto r = stage.Exists("FileExistsCheckBoring", {"", "", ""}, 1);
  EXPECT_EQ(r.result, 0);
  EXPECT_TRUE(stage.Rows().empty());
}

}  // namespace
}  // namespace varnel::boring
