// GRNDTST.XML through real plug-in loads: the site and test rules, the test codes
// against the shipped test code list, sites against their borings, the six work files
// and the existence passes with their composed keys.
#include <gtest/gtest.h>

#include "boring/grndtst.h"
#include "boring_stage.h"
#include "platform/paths.h"
#include "shared/boring_records.h"
#include "folders_under_test.h"

namespace varnel::boring {
namespace {

using testing::BoringStage;
using testing::Code;
using testing::Codes;
using testing::E;
using testing::Finding;
using testing::Group;
using testing::Join;

// The defaults pass all rules. An empty sheetXml or top leaves its element out of the XML, whereas
// an empty kijyun is written as an empty element.
struct GroundTest {
  std::string sheetXml = "TS001001.XML";
  std::string code = "A1202";
  std::string kikaku = "JIS A 1202";
  std::string kijyun = "";
  std::string name = "土粒子の密度試験";
  std::string sample = "T-1";
  std::string sampleInfo = "0";
  std::string top = "1.00";
  std::string bottom = "1.50";
  std::string start = "2020-05-01";
  std::string end = "2020-05-02";
  std::string tester = "試験 太郎";
  std::string sheetPdf = "TS001001.PDF";
  std::vector<std::string> photos = {"S001001A.JPG"};
};

// The folder and both list names carry the same number, 0001. Changing one of them alone produces
// a mismatch finding, so tests with a second site change all three.
struct Site {
  std::string name = "地点1";
  std::string folder = "BRG0001";
  std::string boring;  // empty: the site gives its own position
  std::string lonD = "139", lonM = "45", lonS = "30.1234";
  std::string latD = "35", latM = "40", latS = "10.5";
  std::string datum = "02", elevation = "12.30";
  std::string listPdf = "STB0001.PDF", listXml = "STB0001.XML";
  std::vector<GroundTest> tests = {GroundTest{}};
};

// Builds the elements of one test. Some are left out when empty, because the rules treat an absent
// element as a case of its own.
std::vector<std::string> TestLines(const GroundTest& t) {
  std::vector<std::string> lines = {"<各種試験情報>"};
  if (!t.sheetXml.empty()) lines.push_back(E("データシート交換用データファイル名", t.sheetXml));
  lines = Join({lines,
                {E("試験コード", t.code), E("規格番号", t.kikaku), E("基準番号", t.kijyun), E("試験名称", t.name),
                 E("試料番号", t.sample), E("試料採取情報", t.sampleInfo)}});
  // Leaving the top depth out puts the finding on the bottom depth: 1.50 then draws 220.
  if (!t.top.empty()) lines.push_back(E("試験上端深度", t.top));
  lines = Join({lines, {E("試験下端深度", t.bottom), E("試験開始年月日", t.start), E("試験終了年月日", t.end),
                        E("試験者", t.tester), E("電子データシートファイル名", t.sheetPdf)}});
  // One group for each photo; without photos no group is written at all.
  for (const auto& p : t.photos)
    lines = Join({lines, Group("試料供試体写真情報", {E("デジタル試料供試体写真ファイル名", p)})});
  lines.push_back("</各種試験情報>");
  return lines;
}

// The position is written even when the site names a boring, since its values are then compared
// with that boring's record.
std::vector<std::string> SiteLines(const Site& s) {
  std::vector<std::string> lines = {"<地点情報>", E("地点名", s.name), E("フォルダ名", s.folder)};
  if (!s.boring.empty()) lines.push_back(E("ボーリング交換用データファイル名", s.boring));
  lines = Join({lines, Group("位置情報", Join({Group("経度", {E("経度_度", s.lonD), E("経度_分", s.lonM), E("経度_秒", s.lonS)}),
                                               Group("緯度", {E("緯度_度", s.latD), E("緯度_分", s.latM), E("緯度_秒", s.latS)}),
                                               {E("測地系", s.datum), E("標高", s.elevation)}})),
                Group("土質試験結果一覧表情報",
                      {E("電子土質試験結果一覧表ファイル名", s.listPdf), E("土質試験結果一覧表データファイル名", s.listXml)})});
  for (const auto& t : s.tests) lines = Join({lines, TestLines(t)});
  lines.push_back("</地点情報>");
  return lines;
}

std::vector<std::string> GrndtstBody(const std::vector<Site>& sites, const std::string& guideline = "土木201610-01") {
  std::vector<std::string> body = Group("基礎情報", {E("適用要領基準", guideline)});
  for (const auto& s : sites) body = Join({body, SiteLines(s)});
  return body;
}

// Does for GRNDTST.XML what the boring tests need too: a failed load shows up here and cannot pass
// as an empty list of findings.
std::vector<shared::ErrDataRow> ParseRows(BoringStage& stage, const std::vector<std::string>& body) {
  stage.StageGrndtst(body);
  const auto r = stage.Parse("MSXMLParsingBoringGrndtst", "BORING\\TEST\\GRNDTST.XML");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "") << r.errors;
  return stage.Rows();
}

// Writes a single boring whose position equals the defaults of Site, apart from the degrees of
// longitude given by the caller. 828 is the record size of H2810, the edition these tests load.
void WriteBoring(BoringStage& stage, const std::string& data, const std::string& lonD) {
  shared::BedFileRecord r;
  r.data = data;
  r.keidoH = lonD;
  r.keidoM = "45";
  r.keidoS = "30.1234";
  r.idoH = "35";
  r.idoM = "40";
  r.idoS = "10.5";
  r.sokutikei = "02";
  r.hyoko = "12.30";
  const auto b = shared::EncodeBedFile(r, 828);
  testing::WriteBytes(stage.work() / "BedFile.BIN", std::string(b.begin(), b.end()));
}

TEST(Grndtst, Codes) {
  struct Case {
    const char* label;
    std::function<void(Site&)> change;
    std::vector<Code> codes;
  };
  // A bad folder number spoils the lists too: BRG0000 draws 100 and then 420 on both list names,
  // while SIT0001A still yields 0001 and draws only 100. Standard numbers are looked up in the
  // whole list, so JIS A 1216 passes beside test code A1202. Code 99999 passes, but the equally
  // unmatched Z9999 gets 260.
  const std::vector<Case> cases = {
      {"valid", [](Site&) {}, {}},
      {"folder BRG0001A", [](Site& s) { s.folder = "BRG0001A"; }, {}},
      {"folder SIT0001", [](Site& s) { s.folder = "SIT0001"; }, {}},
      {"folder SIT0001A", [](Site& s) { s.folder = "SIT0001A"; }, {{"SIT0001A", 100}}},
      {"folder BRG0000", [](Site& s) { s.folder = "BRG0000"; }, {{"BRG0000", 100}, {"STB0001.PDF", 420}, {"STB0001.XML", 420}}},
      {"list of another site", [](Site& s) { s.listXml = "STB0002.XML"; }, {{"STB0002.XML", 420}}},
      {"list name", [](Site& s) { s.listPdf = "STX0001.PDF"; }, {{"STX0001.PDF", 410}}},
      {"longitude outside Japan", [](Site& s) { s.lonD = "121"; }, {{"121", 230}}},
      {"latitude beyond 90", [](Site& s) { s.latD = "91"; }, {{"91", 370}}},
      {"minutes not a number", [](Site& s) { s.latM = "x"; }, {{"x", 310}}},
      {"seconds", [](Site& s) { s.lonS = "59.99995"; }, {{"59.99995", 233}}},
      {"datum", [](Site& s) { s.datum = "1"; }, {{"1", 335}}},
      {"elevation", [](Site& s) { s.elevation = "-"; }, {{"-", 240}}},
      {"sheet name", [](Site& s) { s.tests[0].sheetPdf = "TS001000.PDF"; }, {{"TS001000.PDF", 130}}},
      {"photo name", [](Site& s) { s.tests[0].photos = {"S001001.JPG"}; }, {{"S001001.JPG", 130}}},
      {"sample info", [](Site& s) { s.tests[0].sampleInfo = "2"; }, {{"2", 170}}},
      {"no top depth", [](Site& s) { s.tests[0].top = ""; }, {{"1.50", 220}}},
      {"bottom not a number", [](Site& s) { s.tests[0].bottom = "x"; }, {{"x", 220}, {"x", 240}}},
      {"bottom above top", [](Site& s) { s.tests[0].bottom = "0.5"; }, {{"0.5", 220}}},
      {"start after end", [](Site& s) { s.tests[0].start = "2020-05-01"; s.tests[0].end = "2020-04-30"; },
       {{"2020-04-30", 300}}},
      {"end not a date", [](Site& s) { s.tests[0].end = "2020-4-30"; }, {{"2020-4-30", 190}}},
      {"test code 99999", [](Site& s) { s.tests[0].code = "99999"; }, {}},
      {"unknown test code", [](Site& s) { s.tests[0].code = "Z9999"; }, {{"Z9999", 260}}},
      {"standard number from another code's row", [](Site& s) { s.tests[0].kikaku = "JIS A 1216"; }, {}},
      {"unknown standard number", [](Site& s) { s.tests[0].kikaku = "JIS A 9999"; }, {{"JIS A 9999", 270}}},
      {"unknown criterion number", [](Site& s) { s.tests[0].kijyun = "JGS 9999"; }, {{"JGS 9999", 280}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BoringStage stage("H2810");
    Site s;
    // The change works on the full default site, so a case can reach the test through tests[0].
    c.change(s);
    EXPECT_EQ(Codes(ParseRows(stage, GrndtstBody({s})), 100), c.codes);
  }
}

// Repeats are counted within one site folder. The second site uses the same sheet and photo names
// as the first and draws nothing.
TEST(Grndtst, RepeatedNamesByFolder) {
  BoringStage stage("H2810");
  Site first, second;
  second.folder = "BRG0002";
  // The list names follow the second folder's number; otherwise they would draw the mismatch code
  // 420.
  second.listPdf = "STB0002.PDF";
  second.listXml = "STB0002.XML";
  // The same sheet in two site folders is no repeat; twice in one folder it is.
  GroundTest again = first.tests[0];
  // Another photo name keeps the repeat to the two sheet names, the XML and the PDF.
  again.photos = {"S001001B.JPG"};
  first.tests.push_back(again);
  EXPECT_EQ(Codes(ParseRows(stage, GrndtstBody({first, second})), 100),
            (std::vector<Code>{{"TS001001.XML", 135}, {"TS001001.PDF", 135}}));
}

// A site that names a boring is held against that boring's record instead of going through the
// position rules.
TEST(Grndtst, SiteWithBoringIsComparedWithIt) {
  struct Case {
    const char* label;
    std::string bedLonD;  // empty: no BedFile.BIN
    std::string siteLonD;
    std::string boring;
    std::vector<Code> codes;
  };
  // A longitude of 1390 passes when both sides have it, as no range is tested. The comparison is
  // by text, so 0139 differs from 139 although the number is the same. When the named boring has
  // no record, all eight position values draw 250, after two codes on the name itself.
  const std::vector<Case> cases = {
      {"same position", "139", "139", "BED0001.XML", {}},
      {"position rules do not run", "1390", "1390", "BED0001.XML", {}},
      {"degrees written otherwise", "139", "0139", "BED0001.XML", {{"0139", 250}}},
      {"boring of another serial", "139", "139", "BED0002.XML", {{"BED0002.XML", 200}, {"BED0002.XML", 210},
                                                                  {"139", 250}, {"45", 250}, {"30.1234", 250},
                                                                  {"35", 250}, {"40", 250}, {"10.5", 250},
                                                                  {"02", 250}, {"12.30", 250}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BoringStage stage("H2810");
    // The record has to exist before the parse, which makes the comparison.
    WriteBoring(stage, "BED0001.XML", c.bedLonD);
    Site s;
    s.boring = c.boring;
    s.lonD = c.siteLonD;
    EXPECT_EQ(Codes(ParseRows(stage, GrndtstBody({s})), 100), c.codes);
  }
}

// Parses one site with two tests, checks what the work files keep, and then runs the existence
// pass over them to see which medium number each record receives.
TEST(Grndtst, WorkFilesAndExistence) {
  BoringStage stage("H2810");
  Site s;
  s.folder = "brg0001";  // named in lower case, stored in upper case
  GroundTest second;
  second.sheetXml = "";  // keeps the index of the test before
  second.sheetPdf = "TS001002.PDF";
  // Without photos the only sample photo to look up is that of the first test.
  second.photos = {};
  s.tests.push_back(second);
  ParseRows(stage, GrndtstBody({s}));

  const auto tests = stage.Dump("BoringGrndtst3File", "BoringGrndtst3File.BIN");
  // A test gets its record even when it names no XML sheet; its Data is then empty.
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_EQ(tests[0].at("Data"), "TS001001.XML");
  // The folder is kept as written. The media list spells it BRG0001, so the lookups below succeed
  // only if case is ignored.
  EXPECT_EQ(tests[0].at("FolderName"), "brg0001");
  EXPECT_EQ(tests[0].at("SikenCode"), "A1202");
  EXPECT_EQ(tests[0].at("Sikensya"), "試験 太郎");
  // The elevation belongs to the site and is copied into the record of its test.
  EXPECT_EQ(tests[0].at("Hyoko"), "12.30");
  EXPECT_EQ(tests[1].at("Data"), "");
  EXPECT_EQ(tests[1].at("IDX"), tests[0].at("IDX"));
  EXPECT_EQ(std::filesystem::file_size(stage.work() / "BoringGrndtst3File.BIN"), 2 * 1836u);
  EXPECT_EQ(stage.Dump("StXmlFile", "BoringGrndtst2File.BIN").at(1).at("FolderName"), "brg0001");
  EXPECT_EQ(stage.Dump("StXmlFile", "StXMLFile.BIN").at(0).at("Data"), "STB0001.XML");
  EXPECT_EQ(stage.Dump("StXmlFile", "StDATFile.BIN").at(0).at("FolderName"), "");

  // Medium 2 holds the second sheet; the list XML lies in the site folder, not beside GRNDTST.XML.
  const std::string list =
      "<1*BRG0001><1*BRG0001\\TS001001.PDF><1*BRG0001\\TS001001.XML><1*BRG0001\\TESTPIC><1*BRG0001\\TESTPIC\\S001001A.JPG>"
      "<1*STB0001.PDF><1*BRG0001\\STB0001.XML><2*BRG0001\\TS001002.PDF>";
  // One list covers the folder and its sub-folders, so names are looked up by composed path: the
  // first sheet as BRG0001\TS001001.PDF and the photo below BRG0001\TESTPIC.
  const auto r = stage.Exists("FileExistsCheckBoringGrndtst", {list}, 2);
  EXPECT_EQ(r.result, 0) << r.errors;
  const auto sheets = stage.Dump("StXmlFile", "BoringGrndtst2File.BIN");
  EXPECT_EQ(sheets.at(0).at("FOUND"), "1");
  // FOUND holds the number of the medium, here 2, and not just a yes or no.
  EXPECT_EQ(sheets.at(1).at("FOUND"), "2");
  EXPECT_EQ(stage.Dump("StXmlFile", "BoringGrndtst1File.BIN").at(0).at("FOUND"), "1");
  EXPECT_EQ(stage.Dump("BoringGrndtst3File", "BoringGrndtst3File.BIN").at(0).at("FOUND"), "1");
  EXPECT_EQ(stage.Dump("StXmlFile", "BoringGrndtst4File.BIN").at(0).at("FOUND"), "1");
  std::vector<Code> missing;
  // The limit keeps out lower codes of the parse, such as the 100 that a badly spelled folder name
  // draws.
  for (const auto& row : stage.Rows())
    if (row.err >= 120) missing.push_back({row.data, row.err});
  // STB0001.XML is looked up without the folder, so the copy inside BRG0001 does not count.
  EXPECT_EQ(missing, (std::vector<Code>{{"STB0001.XML", 430}}));
}

TEST(Grndtst, PhotoGroupMakesItsElementsRequired) {
  // デジタル試料供試体写真ファイル名 and 試料供試体写真タイトル are "S" rows.
  BoringStage stage("H2810");
  Site s;
  // With no photos the helper writes no photo group, and the two groups inserted below are the
  // only ones.
  s.tests[0].photos = {};
  auto body = GrndtstBody({s});
  // Inserting before the closing tag keeps the groups inside the test.
  const auto at = std::find(body.begin(), body.end(), "</各種試験情報>");
  body.insert(at, {"<試料供試体写真情報>", "<デジタル試料供試体写真ファイル名></デジタル試料供試体写真ファイル名>",
                   "<試料供試体写真タイトル></試料供試体写真タイトル>", "</試料供試体写真情報>",
                   "<試料供試体写真情報>", "<デジタル試料供試体写真ファイル名></デジタル試料供試体写真ファイル名>",
                   "<試料供試体写真タイトル>写真</試料供試体写真タイトル>", "</試料供試体写真情報>"});
  const auto rows = ParseRows(stage, body);
  // Code 1 marks a required element that is missing; the names show which element of which kind
  // was demanded.
  std::vector<std::string> required;
  for (const auto& r : rows)
    if (r.err == 1) required.push_back(r.name);
  // The empty group requires nothing; the second holds text, so its empty name is missing.
  EXPECT_EQ(required, (std::vector<std::string>{"デジタル試料供試体写真ファイル名"}));
}

TEST(GrndtstNames, Rules) {
  // BRG or SIT and four digits that are not all zeros. Only BRG may have a letter after them, and
  // that letter must be A.
  for (const char* ok : {"BRG0001", "SIT0012", "BRG0001A", "BRG9999"}) EXPECT_TRUE(IsSiteFolderName(ok)) << ok;
  for (const char* bad : {"SIT0001A", "BRG0000", "BRG001", "brg0001", "BRG0001B", "BRG00010"})
    EXPECT_FALSE(IsSiteFolderName(bad)) << bad;
  EXPECT_TRUE(IsDataSheetName("TS001001.PDF", ".PDF"));
  // The first three digits may be zeros but the last three may not: TS000001 passes and TS001000
  // does not. The extension has to be the one the caller asks for.
  EXPECT_TRUE(IsDataSheetName("TS000001.XML", ".XML"));
  for (const char* bad : {"TS001000.PDF", "TS00100.PDF", "TS001001.XML", "TX001001.PDF", "TS0010010.PDF"})
    EXPECT_FALSE(IsDataSheetName(bad, ".PDF")) << bad;
  // Here both three-digit numbers must differ from zero, unlike in sheet names, and an upper-case
  // letter must follow them; S0010010.JPG fails for having a digit there.
  EXPECT_TRUE(IsSamplePhotoName("S001001A.JPG"));
  for (const char* bad : {"S000001A.JPG", "S001000A.JPG", "S001001a.JPG", "S001001A.JPEG", "S0010010.JPG"})
    EXPECT_FALSE(IsSamplePhotoName(bad)) << bad;
  // STS is accepted as a prefix besides the STB used above, and the number 0000 is refused.
  EXPECT_TRUE(IsSoilListName("STS0002.XML", ".XML"));
  EXPECT_FALSE(IsSoilListName("STB0000.XML", ".XML"));
}

// Reads the lists from the data folder itself, so adding or removing a row there also means
// changing the counts expected here.
TEST(TestCodeList, ShippedListsHaveTheirDtds) {
  const auto folder = varnel::DataFolderUnderTest() / "CheckFile";
  const auto b = LoadTestCodeList(folder, "H2810");
  const auto a = LoadTestCodeList(folder, "H2012");
  EXPECT_EQ(b.size(), 152u);
  EXPECT_EQ(a.size(), 109u);
  EXPECT_EQ(b.front().code, "A1201");
  EXPECT_EQ(b.front().kikakuNo, "JIS A 1201");  // blanks kept inside a field
  EXPECT_EQ(b.front().dtdName, "A1201_04.DTD");
  // An edition without a list throws instead of returning an empty list, against which every test
  // code would look unknown.
  EXPECT_THROW(LoadTestCodeList(folder, "H9999"), std::runtime_error);
}

}  // namespace
}  // namespace varnel::boring
