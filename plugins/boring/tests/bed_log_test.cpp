// The boring logs through real plug-in loads: value rules, the cross-checks of depths,
// numbers, totals, mesh codes and standards, the sheet messages and the work copies.
#include <gtest/gtest.h>

#include "boring/bed_log.h"
#include "boring_stage.h"
#include "platform/cp932.h"
#include "shared/boring_records.h"
#include "folders_under_test.h"

namespace varnel::boring {
namespace {

using testing::BoringStage;
using testing::Code;
using testing::Codes;
using testing::Doc;
using testing::E;
using testing::Finding;
using testing::Findings;
using testing::Group;
using testing::Join;

// Mesh codes follow from the position: 35°40′ is 2140 minutes, and 2140 / 40 gives 53 with 20
// left; 139 gives 39, hence 5339. Then 20 / 5 = 4 and 45 / 7.5 = 6 give 46, and nothing remains
// for the third code, hence 00.
TEST(MeshCode, WorkedExampleAcceptsExactlyItsCombinations) {
  const MeshPosition onCorner{"139", "45", "00", "35", "40", "00"};
  struct Case {
    const char *c1, *c2, *c3;
    bool ok;
  };
  // The point is a corner shared by four squares, so the west (45, 09), south (36, 90) and
  // south-west (35, 99) neighbours pass too. The codes must name one square together: 46 with 09
  // mixes two and fails. An empty third code fails as well.
  const std::vector<Case> cases = {
      {"5339", "46", "00", true},  {"5339", "45", "09", true},  {"5339", "36", "90", true},
      {"5339", "35", "99", true},  {"5339", "46", "09", false}, {"5339", "45", "00", false},
      {"5339", "46", "90", false}, {"5339", "36", "99", false}, {"5339", "46", "01", false},
      {"5239", "35", "99", false}, {"5339", "46", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckMeshCode(onCorner, c.c1, c.c2, c.c3), c.ok) << c.c1 << c.c2 << c.c3;
  // Inside its square only the codes of the square.
  const MeshPosition inside{"139", "45", "30.5", "35", "40", "15"};
  // 30.5 seconds of longitude is below the 45-second width of a third-order square and 15 seconds
  // of latitude below its 30-second height, so both last digits are 0.
  EXPECT_TRUE(CheckMeshCode(inside, "5339", "46", "00"));
  EXPECT_FALSE(CheckMeshCode(inside, "5339", "45", "09"));
  // On a west edge inside the second-order square: no carry.
  EXPECT_TRUE(CheckMeshCode({"139", "45", "45", "35", "40", "15"}, "5339", "46", "00"));
  // 45 seconds past 139°45′ is exactly where column 1 begins, so 01 is the square to the east and
  // the 00 accepted above is the one to the west.
  EXPECT_TRUE(CheckMeshCode({"139", "45", "45", "35", "40", "15"}, "5339", "46", "01"));
  // A latitude of 3°20′ gives p = 5: the first-order code keeps two digits.
  EXPECT_TRUE(CheckMeshCode({"139", "45", "30", "3", "25", "00"}, "0539", "16", "00"));
  // Minutes with decimals do not convert: the position is -1 seconds.
  EXPECT_FALSE(CheckMeshCode({"139", "45.5", "00", "35", "40", "00"}, "5339", "46", "00"));
}

// BedFile.BIN naming the logs, each found on medium 1, with BORING.XML's values.
struct BoringOfLog {
  // Tests brace-initialise the leading members, as in {"BED0002.XML", "2"}, so the file name must
  // stay first and the serial second.
  std::string data = "BED0001.XML";
  std::string serial = "1";
  // Same figure as the 総削孔長 the depth cases use, so those cases raise no finding about the length
  // itself.
  std::string length = "20.00";
  // Decides which log form is accepted: with this kind form 12 passes and form 11 gives 450. H2012
  // stages replace it with plain 土質.
  std::string kubun = "土質(標準貫入試験用)";
};
// Writes fixed-size records back to back without separators. Their order is the order in which the
// logs are checked, and so the order of the messages.
void WriteBedFile(BoringStage& stage, const std::vector<BoringOfLog>& borings) {
  // Has to agree with the sizes in kOrtaB and kOrtaA; with another size each record after the
  // first would be read from the wrong offset.
  const std::size_t size = stage.edition() == "H2810" ? 828 : 812;
  std::string bytes;
  for (const auto& b : borings) {
    shared::BedFileRecord r;
    // The medium number comes back in the findings' mno and in the 1枚目 of the unknown-version
    // message.
    r.mno = 1;
    r.found = 1;
    r.data = b.data;
    r.brNo = b.serial;
    // This position lies in square 5339-46-00, which is why the log case giving third code 01 is
    // refused.
    r.keidoH = "139";
    r.keidoM = "45";
    r.keidoS = "30.1234";
    r.idoH = "35";
    r.idoM = "40";
    r.idoS = "10.5";
    r.sokutikei = "02";
    r.hyoko = "12.30";
    r.length = b.length;
    r.kubun = b.kubun;
    const auto e = shared::EncodeBedFile(r, size);
    bytes.append(e.begin(), e.end());
  }
  testing::WriteBytes(stage.work() / "BedFile.BIN", bytes);
}

// The version also picks the DTD name, and any version but 3.00 gets BED0400.DTD. The required
// standards are left to the caller.
Doc Log(const std::vector<std::string>& body, const std::string& version = "4.00") {
  return {"BORINGDATA", version == "3.00" ? "BED0300.DTD" : "BED0400.DTD", version, body};
}

// The lines of a shipped owner-code list.
std::vector<std::string> OwnerCodes(const std::string& list) {
  std::vector<std::string> lines;
  const auto text = platform::ReadCp932File(
      (varnel::DataFolderUnderTest() / "CheckFile" / ("DATA_" + list + ".CSV")).string());
  std::string line;
  // An unreadable list yields no lines, so the caller's at(0) throws instead of testing an empty
  // code.
  for (char c : text.value_or("")) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Text after the last line feed is not returned; a line counts once its line feed has been read.
  return lines;
}

// An H2810 log needs both standards: leaving one out produces a 680 finding that would blur what a
// test is about.
std::vector<std::string> Standards() { return {E("適用規格", "JIS A 0205-2012"), E("適用規格", "JIS A 0206-2013")}; }

struct LogRun {
  testing::CallResult call;
  std::vector<shared::ErrDataRow> rows;
};

// BedFile.BIN must be written before this call. The standards go behind the body, so the body's
// elements keep positions counted from 1. It writes a 4.00 log with the H2810 standards; the H2012
// test therefore stages its own.
LogRun RunLog(BoringStage& stage, const std::vector<std::string>& body, const std::string& name = "BED0001.XML") {
  stage.Stage("BORING\\DATA\\" + name, Log(Join({body, Standards()})));
  LogRun r;
  r.call = stage.Call("MSXMLParsingBed", {"--edition", stage.edition(), "--limit", "9999", "--count", "0"});
  EXPECT_EQ(r.call.exitCode, 0) << r.call.errors;
  r.rows = stage.Rows();
  return r;
}

TEST(BedLog, ValueRules) {
  struct Case {
    const char* label;
    std::vector<std::string> body;
    // Expected (value, code) pairs in document order; an empty list means that the values are
    // accepted.
    std::vector<Code> codes;
  };
  // Some values compare as numbers and some as text: serial 01 equals 1, but degrees 139.0 differ
  // from 139. Depths must increase strictly, so 2.0 after 2 gives 500. Blow counts are summed with
  // an absent interval as nothing: 3 + 5 = 8 passes and 9 gives 550. Lugeon numbers 2, 3 report
  // just the 2, since 3 does follow it. One wrong mesh code marks all three.
  const std::vector<Case> cases = {
      {"an element without a rule", {E("調査名", "abc")}, {}},
      {"angle not a number", {E("角度", "abc")}, {{"abc", 490}}},
      {"angle 180 and 0", {E("角度", "180"), E("角度", "0")}, {}},
      {"angle 180.5", {E("角度", "180.5")}, {{"180.5", 570}}},
      {"direction -360", {E("方位", "-360")}, {}},
      {"serial 01 against 1", {E("ボーリング連番", "01")}, {}},
      {"elevation 12.3 against 12.30", {E("孔口標高", "12.3")}, {}},
      {"degrees 139.0 against 139", {E("経度_度", "139.0")}, {{"139.0", 450}}},
      {"log form 12 of 土質(標準貫入試験用)", {E("柱状図様式", "12")}, {}},
      {"log form 11 of it", {E("柱状図様式", "11")}, {{"11", 450}}},
      {"code list", {E("調査目的", "18")}, {{"18", 140}}},
      {"depth 2.0 after 2", {E("色調_下端深度", "2"), E("色調_下端深度", "2.0")}, {{"2.0", 500}}},
      {"depth after one that is no number", {E("色調_下端深度", "x"), E("色調_下端深度", "3")}, {{"x", 490}, {"3", 500}}},
      {"upper depth at the previous lower depth",
       {E("観察記事_上端深度", "0"), E("観察記事_下端深度", "1.5"), E("観察記事_上端深度", "1.5"), E("観察記事_下端深度", "3")},
       {}},
      {"lower depth without its upper depth",
       Group("観察記事", {E("観察記事_下端深度", "1.5")}), {{"1.5", 530}}},
      {"survey period backwards", {E("調査期間_開始年月日", "2020-04-02"), E("調査期間_終了年月日", "2020-04-01")},
       {{"2020-04-01", 650}}},
      {"survey end not a date", {E("調査期間_開始年月日", "2020-04-02"), E("調査期間_終了年月日", "2020-4-1")},
       {{"2020-4-1", 120}}},
      {"judgement code 905 twice", {E("硬軟区分判定表_コード", "905"), E("硬軟区分判定表_コード", "905")}, {{"905", 670}}},
      {"judgement code 900", {E("硬軟区分判定表_コード", "900")}, {{"900", 660}}},
      {"judgement code 9a5", {E("硬軟区分判定表_コード", "9a5")}, {{"9a5", 660}}},
      {"same code in two tables", {E("硬軟区分判定表_コード", "905"), E("岩級区分判定表_コード", "905")}, {}},
      {"class value standard", {E("硬軟区分_硬軟区分", "011")}, {}},
      {"class value declared", {E("硬軟区分判定表_コード", "905"), E("硬軟区分_硬軟区分", "905")}, {}},
      {"class value undeclared", {E("硬軟区分_硬軟区分", "905"), E("岩級区分_岩級区分", "011")}, {{"905", 340}, {"011", 340}}},
      {"name required by code 9", Group("櫓種類", {E("櫓種類コード", "9"), "<櫓種類名称></櫓種類名称>"}), {{"", 310}}},
      {"name not required by code 1", Group("櫓種類", {E("櫓種類コード", "1"), "<櫓種類名称></櫓種類名称>"}), {}},
      {"Lugeon detail before its test", {E("ルジオン試験詳細データ_試験番号", "1")}, {{"1", 620}}},
      {"Lugeon detail 01 of test 1", {E("ルジオン試験_試験番号", "1"), E("ルジオン試験詳細データ_試験番号", "01")}, {}},
      {"Lugeon numbers 2, 3", {E("ルジオン試験_試験番号", "2"), E("ルジオン試験_試験番号", "3")}, {{"2", 250}}},
      {"penetration blows 3, 5, empty total 8",
       {E("標準貫入試験_開始深度", "1"), E("標準貫入試験_0_100打撃回数", "3"), E("標準貫入試験_100_200打撃回数", "5"),
        E("標準貫入試験_合計打撃回数", "8")},
       {}},
      {"penetration total 9",
       {E("標準貫入試験_開始深度", "1"), E("標準貫入試験_0_100打撃回数", "3"), E("標準貫入試験_100_200打撃回数", "5"),
        E("標準貫入試験_合計打撃回数", "9")},
       {{"9", 550}}},
      {"depth beyond the length", {E("総削孔長", "20.00"), E("色調_下端深度", "20.01")}, {{"20.01", 510}}},
      {"depth at the length", {E("総削孔長", "20.00"), E("色調_下端深度", "20.00")}, {}},
      {"geological time", {E("地質時代_形成年代上限", "110"), E("地質時代_形成年代下限", "xx")}, {{"xx", 330}}},
      {"mesh codes of another square",
       {E("経度_度", "139"), E("経度_分", "45"), E("経度_秒", "30.1234"), E("緯度_度", "35"), E("緯度_分", "40"),
        E("緯度_秒", "10.5"), E("コード1次", "5339"), E("コード2次", "46"), E("コード3次", "01")},
       {{"5339", 480}, {"46", 480}, {"01", 480}}},
      {"owner code on a CR LF line", {E("テクリスコード", OwnerCodes("発注者コードH2803").at(0))}, {}},
      // The shipped list holds only part of the published one: a code it lacks is a notice.
      {"owner code not in the shipped list", {E("テクリスコード", "02107999")}, {{"02107999", 605}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh stage for each case keeps rows and work copies of one case out of the next.
    BoringStage stage("H2810");
    WriteBedFile(stage, {BoringOfLog{}});
    // Codes below 100 are filtered out, so this table says nothing about them.
    EXPECT_EQ(Codes(RunLog(stage, c.body).rows, 100), c.codes);
  }
}

// Fixes the row order and the element position of each finding. The second 900 breaks two rules
// and gives two rows at position 2, value rule before duplicate rule.
TEST(BedLog, RowsOfTheCrossChecksWhereThePartPutsThem) {
  BoringStage stage("H2810");
  WriteBedFile(stage, {BoringOfLog{}});
  const auto body = std::vector<std::string>{
      E("硬軟区分判定表_コード", "900"),  // 1: 660
      E("硬軟区分判定表_コード", "900"),  // 2: 660 written, then 670
  };
  // The bad standard sits between two good ones at position 4, showing that it is reported where
  // it stands and that the valid one after it still counts.
  stage.Stage("BORING\\DATA\\BED0001.XML",
              Log(Join({body, {E("適用規格", "JIS A 0205-2012"), E("適用規格", "bad"), E("適用規格", "JIS A 0206-2013")}})));
  stage.Call("MSXMLParsingBed", {"--edition", "H2810"});
  const auto rows = stage.Rows();
  std::vector<Finding> got;
  for (const auto& r : rows) got.push_back({r.idx, r.name, r.data, r.err});
  EXPECT_EQ(got, (std::vector<Finding>{{1, "硬軟区分判定表_コード", "900", 660},
                                       {2, "硬軟区分判定表_コード", "900", 660},
                                       {2, "硬軟区分判定表_コード", "900", 670},
                                       {4, "適用規格", "bad", 680}}));
  EXPECT_EQ(rows[0].fname, "BORING\\DATA\\BED0001.XML");
  EXPECT_EQ(rows[0].mno, 1);

  BoringStage missing("H2810");
  WriteBedFile(missing, {BoringOfLog{}});
  missing.Stage("BORING\\DATA\\BED0001.XML", Log({E("色調_下端深度", "1"), E("適用規格", "JIS A 0205-2012")}));
  missing.Call("MSXMLParsingBed", {"--edition", "H2810"});
  // The absent standard has no element of its own, so its row carries an empty value and position
  // 2, that of the standard that is present.
  EXPECT_EQ(Findings(missing.Rows()), (std::vector<Finding>{{2, "適用規格", "", 680}}));
}

TEST(BedLog, WholeFileOutcomesGoToTheMessageFile) {
  BoringStage stage("H2810");
  WriteBedFile(stage, {{"BED0001.XML"}, {"BED0002.XML", "2"}, {"BED0003.XML", "3"}, {"BED0004.XML", "4"},
                       {"BED0005.XML", "5"}, {"BED0006.XML", "6"}});
  // 9.99 is no known version, although the DTD name is right: this gives the class 3 message. The
  // 3.00 log below is a known version that does not match the H2810 recorded for BORING.XML.
  stage.Stage("BORING\\DATA\\BED0001.XML", {"BORINGDATA", "BED0400.DTD", "9.99", Standards()});
  stage.Stage("BORING\\DATA\\BED0002.XML", Log(Standards(), "3.00"));
  auto utf8 = Log(Standards());
  utf8.encoding = "UTF-8";
  // Written directly because Stage would convert the text to CP932, and the bytes should match the
  // declared UTF-8.
  testing::WriteBytes(stage.work() / "CD/BORING/DATA/BED0003.XML", utf8.Text());
  auto lower = Log(Standards());
  lower.dtd = "bed0400.dtd";
  stage.Stage("BORING\\DATA\\BED0004.XML", lower);
  // No DOCTYPE and two elements left open, so the document is not well-formed.
  testing::WriteBytes(stage.work() / "CD/BORING/DATA/BED0005.XML", "<?xml version=\"1.0\"?><BORINGDATA DTD_version=\"4.00\"><a>");
  // BED0006.XML has no work copy: neither a finding nor a message.
  stage.Call("MSXMLParsingBed", {"--edition", "H2810"});
  const auto messages = stage.Dump("ErrFile", "BedErrFile.BIN");
  // Six records but five messages, as the log without a work copy is passed over. The assertion
  // stops the test here, so the indexing below stays in range.
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0].at("MessageClass"), "3");
  EXPECT_EQ(messages[0].at("Message"), "1枚目のBORING\\DATA\\BED0001.XMLはバージョンが不明です。");
  EXPECT_EQ(messages[1].at("Message"), "BORING\\DATA\\BED0002.XMLはBORING\\BORING.XMLのバージョンと異なっているためチェックを行いません。");
  EXPECT_EQ(messages[2].at("MessageClass"), "1");
  EXPECT_EQ(messages[2].at("Message"), "BORING\\DATA\\BED0003.XMLのencodingがShift_JIS以外に設定されています。");
  EXPECT_EQ(messages[3].at("MessageClass"), "2");
  EXPECT_EQ(messages[3].at("FileName"), "BORING\\DATA\\BED0004.XML");
  EXPECT_EQ(messages[3].at("Message"),
            "BED0004.XMLにDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。");
  EXPECT_EQ(messages[4].at("MessageClass"), "2");
  for (int i = 1; i <= 5; ++i)  // checked or refused, no work copy stays
    EXPECT_FALSE(std::filesystem::exists(stage.work() / ("CD/BORING/DATA/BED000" + std::to_string(i) + ".XML"))) << i;

  // A second call of the run appends behind the first one's records.
  WriteBedFile(stage, {{"BED0007.XML", "7"}});
  stage.Stage("BORING\\DATA\\BED0007.XML", Log(Standards(), "3.00"));
  stage.Call("MSXMLParsingBed", {"--edition", "H2810"});
  // Five messages from the first call plus one for the version mismatch of BED0007.XML.
  EXPECT_EQ(stage.Dump("ErrFile", "BedErrFile.BIN").size(), 6u);
}

TEST(BedLog, NamesLeadingOutOfTheWorkFolderAreRefused) {
  BoringStage stage("H2810");
  // A file beside the work folder that the name would reach.
  const auto outside = stage.work().parent_path() / "x.xml";
  testing::WriteBytes(outside, Log(Standards()).Text());
  // The second name starts like an ordinary log name and climbs afterwards, so looking at the
  // beginning alone would not catch it. Both must end in a message and leave no finding rows.
  WriteBedFile(stage, {{"..\\..\\x.xml"}, {"BED0001.XML\\..\\..\\..\\x.xml"}});
  stage.Call("MSXMLParsingBed", {"--edition", "H2810"});
  EXPECT_TRUE(std::filesystem::exists(outside));
  EXPECT_TRUE(stage.Rows().empty());
  const auto messages = stage.Dump("ErrFile", "BedErrFile.BIN");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].at("MessageClass"), "3");
  EXPECT_EQ(messages[0].at("FileName"), "BORING\\DATA\\..\\..\\x.xml");
}

TEST(BedLog, WithoutBedFileNothingIsWritten) {
  BoringStage stage("H2810");
  const auto r = stage.Call("MSXMLParsingBed", {"--edition", "H2810", "--count", "5"});
  EXPECT_EQ(r.status, "");
  // The count passed in comes back unchanged, so a running total survives a call that had nothing
  // to check.
  EXPECT_EQ(r.count, 5);
  EXPECT_FALSE(std::filesystem::exists(stage.work() / "BedErrFile.BIN"));
}

// An owner code missing from a list with the partial mark may be a code of the published list:
// the notice 605. Against a list without the mark (a published one installed) it is 110, and so
// is a value that has not the eight digits of every owner code, whatever the list.
TEST(BedLog, OwnerCodeMissingFromAPartialListIsANotice) {
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "marked list" : "published list");
    BoringStage stage("H2810");
    // Required before WriteCheckFile, which writes into the stage's own copy of CheckFile.
    stage.UseOwnProgramFolder();
    std::vector<std::string> list = {"32004006"};
    if (marked) list.push_back("#VARNEL-PARTIAL");
    stage.WriteCheckFile("DATA_発注者コードH2803.CSV", list);
    WriteBedFile(stage, {BoringOfLog{}});
    const auto run = RunLog(stage, {E("テクリスコード", "32004006"), E("テクリスコード", "02107999"),
                                    E("テクリスコード", "3200400"), E("テクリスコード", "#VARNEL-PARTIAL")});
    // 32004006 is listed and gives no row. 3200400 has seven digits, and the mark itself is no
    // valid value even when it is a line of the list, so both stay 110 in either run.
    EXPECT_EQ(Codes(run.rows, 100), (std::vector<Code>{{"02107999", marked ? 605 : 110},
                                                       {"3200400", 110},
                                                       {"#VARNEL-PARTIAL", 110}}));
  }
}

TEST(BedLog, OrtaAUsesItsVocabulary) {
  // Owner-code lists of the stage's own, each with a code the other lacks.
  BoringStage stage("H2012");
  stage.UseOwnProgramFolder();
  stage.WriteCheckFile("DATA_発注者コードH2803.CSV", {"32004006", "11111111"});
  stage.WriteCheckFile("DATA_発注者コードTE40.CSV", {"32004006", "22222222"});
  BoringOfLog b;
  b.kubun = "土質";
  WriteBedFile(stage, {b});
  // The log is staged directly because OrtaA needs version 3.00 and the 2008 standards. Angle 181
  // exceeds 180 and depth 21 exceeds the length 20. 11111111 stands in the H2803 list alone and is
  // refused, while 22222222 passes; without the partial mark the code is 110, not 605.
  stage.Stage("BORING\\DATA\\BED0001.XML",
              Log({E("総掘進長", "20"), E("柱状図様式", "1"), E("掘進角度", "181"), E("色調_下端深度", "21"),
                   E("テクリスコード", "11111111"), E("テクリスコード", "22222222"), E("適用規格", "JIS A 0205-2008"),
                   E("適用規格", "JIS A 0206-2008")},
                  "3.00"));
  stage.Call("MSXMLParsingBed", {"--edition", "H2012"});
  // OrtaA has no edition tag, so the owner code is looked up in the TE40 list.
  EXPECT_EQ(Codes(stage.Rows()), (std::vector<Code>{{"181", 570}, {"21", 510}, {"11111111", 110}}));
}

}  // namespace
}  // namespace varnel::boring
