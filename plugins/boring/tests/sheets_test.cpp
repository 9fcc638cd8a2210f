// The soil-test result lists and the test data sheets through real plug-in loads: their
// rules, the header cross-checks against GRNDTST.XML's entries, the axis numbering and
// the messages about whole files.
#include <gtest/gtest.h>

#include "boring/sheet_messages.h"
#include "boring/traits.h"
#include "boring_stage.h"
#include "shared/boring_records.h"
#include "shared/work_record.h"
#include "folders_under_test.h"

namespace varnel::boring {
namespace {

using testing::BoringStage;
using testing::Code;
using testing::Codes;
using testing::Doc;
using testing::E;
using testing::Finding;
using testing::Group;
using testing::Join;

// BoringGrndtst3File.BIN with one entry of site folder BRG0001.
shared::GrndtstTestRecord Entry() {
  shared::GrndtstTestRecord r;
  r.mno = 1;
  r.found = 1;
  r.data = "TS001001.XML";
  r.titenName = "地点1";
  r.folderName = "BRG0001";
  r.keidoH = "139";
  r.keidoM = "45";
  r.keidoS = "30.1234";
  r.idoH = "35";
  r.idoM = "40";
  r.idoS = "10.5";
  r.sokutikei = "02";
  r.hyoko = "12.30";
  r.sikenCode = "A1202";
  r.kikakuNo = "JIS A 1202";
  r.sikenName = "土粒子の密度試験";
  r.siryoNo = "T-1";
  r.siryoJyoho = "乱さない試料";
  r.upDepth = "1.00";
  r.lwDepth = "1.50";
  r.sDate = "2020-05-01";
  r.eDate = "2020-05-02";
  r.sikensya = "試験 太郎";
  return r;
}
void WriteEntries(BoringStage& stage, const std::vector<shared::GrndtstTestRecord>& entries) {
  std::string bytes;
  for (const auto& r : entries) {
    const auto b = shared::Encode(r);
    bytes.append(b.begin(), b.end());
  }
  testing::WriteBytes(stage.work() / "BoringGrndtst3File.BIN", bytes);
}
void WriteLists(BoringStage& stage, const std::vector<std::string>& names) {
  std::string bytes;
  for (const auto& n : names) {
    const auto b = shared::Encode(shared::StXmlFileRecord{1, 10, 1, n, ""});
    bytes.append(b.begin(), b.end());
  }
  testing::WriteBytes(stage.work() / "StXMLFile.BIN", bytes);
}

std::vector<std::string> Location(const std::string& folder = "BRG0001") {
  return {E("地点名", "地点1"), E("フォルダ名", folder), E("経度_度", "139"), E("経度_分", "45"), E("経度_秒", "30.1234"),
          E("緯度_度", "35"), E("緯度_分", "40"), E("緯度_秒", "10.5"), E("測地系", "02"), E("標高", "12.30")};
}
std::vector<std::string> Sample(const std::string& info = "0") {
  return {E("試料番号", "T-1"), E("試料採取情報", info), E("上端深度", "1.00"), E("下端深度", "1.50")};
}
Doc SoilList(const std::vector<std::string>& body, const std::string& version = "4.00") {
  return {"SOILTEST", version == "3.00" ? "ST0300.DTD" : "ST0400.DTD", version, body};
}

TEST(SoilList, Rules) {
  struct Case {
    const char* label;
    std::vector<std::string> body;
    std::vector<Code> codes;
  };
  const auto test = [](std::vector<std::string> more, const std::string& folder = "BRG0001",
                       const std::string& info = "0") {
    return Group("試験情報", Join({Location(folder), Group("試料情報", Join({Sample(info), more}))}));
  };
  const std::vector<Case> cases = {
      {"matching headers", test({}), {}},
      {"sample info as written in GRNDTST.XML", test({}, "BRG0001", "乱さない試料"), {{"乱さない試料", 500}}},
      {"folder without data sheets", test({}, "BRG0002"),
       {{"地点1", 500}, {"BRG0002", 500}, {"139", 500}, {"45", 500}, {"30.1234", 500}, {"35", 500}, {"40", 500},
        {"10.5", 500}, {"02", 500}, {"12.30", 500}, {"T-1", 500}, {"0", 500}, {"1.00", 500}, {"1.50", 500}}},
      {"method 99999 without its name", test({E("圧密試験方法コード", "99999"), "<圧密試験方法></圧密試験方法>"}), {{"", 520}}},
      {"method 99999 with its name", test({E("圧密試験方法コード", "99999"), E("圧密試験方法", "特殊")}), {}},
      {"unknown method code", test({E("透水試験方法コード", "B1421")}), {{"B1421", 110}}},
      {"public flag 0 without remark", Join({Group("公開フラグ", {E("公開フラグ_コード", "0"), "<公開フラグ_備考></公開フラグ_備考>"}), test({})}),
       {{"", 540}}},
      {"public flag 1 without remark", Join({Group("公開フラグ", {E("公開フラグ_コード", "1"), "<公開フラグ_備考></公開フラグ_備考>"}), test({})}),
       {}},
      {"public flag 2", Join({Group("公開フラグ", {E("公開フラグ_コード", "2"), E("公開フラグ_備考", "x")}), test({})}), {{"2", 530}}},
      {"sample state 9 and 01", test({E("試料の状態", "9"), E("試料の状態", "01")}), {{"9", 150}, {"01", 150}}},
      {"densities", test({E("湿潤密度", "1.5e1"), E("乾燥密度", "重い")}), {{"重い", 160}}},
      {"date", Join({{E("整理年月日", "2020/05/01")}, test({})}), {{"2020/05/01", 290}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BoringStage stage("H2810");
    WriteEntries(stage, {Entry()});
    WriteLists(stage, {"STB0001.XML"});
    stage.Stage("BORING\\TEST\\STB0001.XML", SoilList(c.body));
    const auto r = stage.Call("MSXMLParsingBoringStlist", {"--kind", "C"});
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(Codes(stage.Rows(), 100), c.codes);
  }
}

TEST(SoilList, ListsOfAnotherEditionAreNotWalked) {
  BoringStage stage("H2810");
  WriteLists(stage, {"STB0001.XML", "STB0002.XML", "STB0003.XML"});
  stage.Stage("BORING\\TEST\\STB0001.XML", SoilList({E("整理年月日", "x")}, "3.00"));
  auto noDoctype = SoilList({E("整理年月日", "x")});
  testing::WriteBytes(stage.work() / "CD/BORING/TEST/STB0002.XML",
                      "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<SOILTEST DTD_version=\"4.00\"></SOILTEST>\r\n");
  stage.Call("MSXMLParsingBoringStlist", {"--kind", "C"});
  EXPECT_TRUE(stage.Rows().empty());
  EXPECT_FALSE(std::filesystem::exists(stage.work() / "CD/BORING/TEST/STB0001.XML"));
  const auto messages = stage.Dump("ErrFile", "StXMLErrFile.BIN");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].at("MessageClass"), "3");
  EXPECT_EQ(messages[1].at("MessageClass"), "2");
  EXPECT_EQ(messages[1].at("Message"),
            "STB0002.XMLにDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。");

  BoringStage none("H2810");
  none.Call("MSXMLParsingBoringStlist", {"--kind", "C"});
  EXPECT_FALSE(std::filesystem::exists(none.work() / "StXMLErrFile.BIN"));
}

// A data sheet of test code A1202 in BRG0001, with its title section as GRNDTST.XML declares it.
std::vector<std::string> Title(std::vector<std::pair<std::string, std::string>> changes = {}) {
  std::vector<std::pair<std::string, std::string>> fields = {
      {"試験コード", "A1202"},   {"試験名称", "土粒子の密度試験"}, {"規格番号", "JIS A 1202"},
      {"試験開始年月日", "2020-05-01"}, {"試験終了年月日", "2020-05-02"}, {"試験者", "試験 太郎"},
      {"地点名", "地点1"},       {"フォルダ名", "BRG0001"},         {"測地系", "02"},
      {"標高", "12.30"},         {"試料番号", "T-1"},               {"試料連番", "1"},
      {"試料採取情報", "0"},     {"上端深度", "1.00"},              {"下端深度", "1.50"}};
  for (const auto& [k, v] : changes)
    for (auto& f : fields)
      if (f.first == k) f.second = v;
  std::vector<std::string> lines = {"<標題情報>"};
  for (const auto& [k, v] : fields) lines.push_back(E(k, v));
  lines.push_back("</標題情報>");
  return lines;
}
std::vector<std::string> Graph(const std::vector<std::string>& axes, const std::vector<std::string>& xRefs) {
  std::vector<std::string> lines = {"<グラフ>", "<グラフ基本情報>", E("グラフ番号", "1"), E("イメージファイル名", "GR0001.JPG"),
                                    "</グラフ基本情報>"};
  for (const auto& a : axes) lines = Join({lines, Group("軸", {E("軸番号", a)})});
  for (const auto& x : xRefs) lines = Join({lines, Group("データ系列", {E("使用するX軸番号", x)})});
  lines.push_back("</グラフ>");
  return lines;
}
// The title section, the test information and the graphs, in the order of A1202's DTD.
Doc Sheet(const std::vector<std::string>& title, const std::vector<std::string>& graphs = {},
          const std::string& dtd = "A1202_04.DTD") {
  return {"DATASHEET", dtd, "4.00",
          Join({title, Group("試験情報", {"<測定結果>", E("測定No", "1"), "</測定結果>"}), graphs})};
}
// The sheet staged under its site folder, and A1202's shipped DTD in the program folder.
void StageSheet(BoringStage& stage, const Doc& doc, const std::string& name = "TS001001.XML") {
  stage.Stage("BORING\\TEST\\BRG0001\\" + name, doc);
}

TEST(DataSheet, Rules) {
  struct Case {
    const char* label;
    std::vector<std::string> title;
    std::vector<Code> codes;
    std::vector<std::string> graphs = {};
  };
  const std::vector<Case> cases = {
      {"as declared", Title(), {}},
      {"another test code", Title({{"試験コード", "A1203"}}), {{"A1203", 100}}},
      {"sample serial 001 of TS001001", Title({{"試料連番", "001"}}), {}},
      {"sample serial 1001", Title({{"試料連番", "1001"}}), {}},
      {"sample serial 17", Title({{"試料連番", "17"}}), {{"17", 140}}},
      {"sample info", Title({{"試料採取情報", "2"}}), {{"2", 130}}},
      {"axes 1, 2 with X axis 2", Title(), {}, Graph({"1", "2"}, {"2"})},
      {"axes 1, 3", Title(), {{"3", 210}}, Graph({"1", "3"}, {})},
      {"axis 2 alone", Title(), {{"2", 210}}, Graph({"2"}, {})},
      {"X axis 02 of axis 2", Title(), {{"02", 220}}, Graph({"1", "2"}, {"02"})},
      {"axis not a number", Title(), {{"x", 150}, {"x", 210}, {"2", 210}}, Graph({"1", "x", "2"}, {})},
      {"numbering restarts in each graph", Title(), {}, Join({Graph({"1", "2"}, {}), Graph({"1"}, {"1"})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BoringStage stage("H2810");
    WriteEntries(stage, {Entry()});
    StageSheet(stage, Sheet(c.title, c.graphs));
    const auto r = stage.Call("MSXMLParsingDataSheet", {"--media", "2"});
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(Codes(stage.Rows(), 100), c.codes);
    for (const auto& row : stage.Rows()) {
      EXPECT_EQ(row.mno, 2);
      EXPECT_EQ(row.fname, "BORING\\TEST\\BRG0001\\TS001001.XML");
    }
    // The flat copy and the DTDs put beside it are gone after the call.
    for (const char* left : {"CD/TS001001.XML", "CD/A1202_04.DTD", "CD/T_IND_04.DTD", "CD/T_GRP_04.DTD"})
      EXPECT_FALSE(std::filesystem::exists(stage.work() / left)) << left;
  }
}

TEST(DataSheet, WholeSheetMessages) {
  BoringStage stage("H2810");
  auto unknown = Entry();
  unknown.data = "TS001002.XML";
  unknown.sikenCode = "Z9999";
  auto wrongForm = Entry();
  wrongForm.data = "TS001003.XML";
  WriteEntries(stage, {unknown, wrongForm});
  StageSheet(stage, Sheet(Title()), "TS001002.XML");
  // Named with another DTD, which is not beside the flat copy.
  auto other = Sheet(Title(), {}, "B0051_04.DTD");
  testing::WriteBytes(stage.work() / "CD/BORING/TEST/BRG0001/TS001003.XML", platform::Utf8ToCp932(other.Text()));
  stage.Call("MSXMLParsingDataSheet", {"--media", "1"});
  const auto messages = stage.Dump("ErrFile", "DataSheetErrFile.BIN");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].at("Message"), "TS001002.XMLはGRNDTST.XMLの試験コードに誤りがあるためチェックを行いません。");
  EXPECT_EQ(messages[0].at("MessageClass"), "2");
  EXPECT_EQ(messages[0].at("FileName"), "BORING\\TEST\\BRG0001\\TS001002.XML");
  EXPECT_EQ(messages[1].at("Message"), "試験コードに該当する様式で記入されていません。");
  EXPECT_TRUE(stage.Rows().empty());
}

// Where a sheet's DTD comes from, in both editions: the program's copy of its test code's
// DTD, else the one that lay beside the sheet on the medium (with a notice), else none (a
// notice, the sheet not checked; the DTD-statement error for a sheet that names none); a
// listed code without a DTD of its own (99999) takes the one the sheet names; the
// test-code error only for a code the list does not hold.
TEST(DataSheet, DtdOfTheTestCode) {
  enum class Beside { None, Fitting, Refusing, ReachingOut };
  struct Message {
    std::string messageClass;
    std::string text;  // empty: any (the parser's own words)
  };
  struct Case {
    const char* label;
    std::string code;
    std::string doctype;  // the DTD the sheet names, "_0n" for the edition's suffix; "" none
    Beside beside;        // a DTD of that name in the sheet's folder
    std::vector<Message> messages;
    bool walked;  // the title's fault is found
  };
  const std::string path = "BORING\\TEST\\BRG0001\\TS001001.XML";
  for (const std::string edition : {"H2810", "H2012"}) {
    SCOPED_TRACE(edition);
    const std::string n = edition == "H2810" ? "_04" : "_03";
    const auto notice = [&](const std::string& code, const std::string& dtd, bool checked) {
      return path + "は、試験コード" + code + "のDTD（" + dtd + "）がプログラム" +
             (checked ? "に登録されていないため、データシートと同じフォルダのDTDでチェックしています。"
                      : "にもデータシートと同じフォルダにもないためチェックを行いません。");
    };
    const std::vector<Case> cases = {
        {"the program's own DTD", "A1202", "A1202" + n, Beside::None, {}, true},
        {"the medium's DTD", "A1203", "A1203" + n, Beside::Fitting, {{"4", notice("A1203", "A1203" + n + ".DTD", true)}},
         true},
        {"the medium's DTD refuses the sheet", "A1203", "A1203" + n, Beside::Refusing,
         {{"4", notice("A1203", "A1203" + n + ".DTD", true)}, {"2", ""}}, false},
        {"the medium's DTD reaches out of the work folder", "A1203", "A1203" + n, Beside::ReachingOut,
         {{"4", notice("A1203", "A1203" + n + ".DTD", true)}, {"2", "外部エンティティを読み込めません: /etc/hostname"}},
         false},
        {"no DTD anywhere", "A1204", "A1204" + n, Beside::None, {{"4", notice("A1204", "A1204" + n + ".DTD", false)}},
         false},
        {"no DTD beside, another one named", "A1204", "A1203" + n, Beside::Fitting,
         {{"4", notice("A1204", "A1204" + n + ".DTD", false)}}, false},
        {"other test naming a DTD beside it", "99999", "OTHER" + n, Beside::Fitting,
         {{"4", notice("99999", "OTHER" + n + ".DTD", true)}}, true},
        {"other test naming the program's DTD", "99999", "A1202" + n, Beside::None, {}, true},
        {"no DTD anywhere, none named", "A1204", "", Beside::None,
         {{"2", "TS001001.XMLにDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。"}},
         false},
        {"other test naming no DTD", "99999", "", Beside::None,
         {{"2", "TS001001.XMLにDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。"}},
         false},
        {"a code the list does not hold", "Z9999", "A1202" + n, Beside::None,
         {{"2", "TS001001.XMLはGRNDTST.XMLの試験コードに誤りがあるためチェックを行いません。"}}, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      BoringStage stage(edition);
      auto entry = Entry();
      entry.sikenCode = c.code;
      WriteEntries(stage, {entry});
      Doc sheet = Sheet(Title({{"試験コード", c.code}, {"試料採取情報", "2"}}), {}, c.doctype + ".DTD");
      sheet.dtdVersion = edition == "H2810" ? "4.00" : "3.00";
      std::string text = sheet.Text();
      if (c.doctype.empty()) text.erase(text.find("<!DOCTYPE"), text.find("<DATASHEET") - text.find("<!DOCTYPE"));
      const auto folder = stage.work() / "CD/BORING/TEST/BRG0001";
      testing::WriteBytes(folder / "TS001001.XML", platform::Utf8ToCp932(text));
      // The medium's DTD: the program's form of A1202 under the name the sheet gives, one
      // whose document element is another, or the form behind an entity outside the work
      // folder, which is not read.
      const std::string own =
          testing::ReadBytes(varnel::DataFolderUnderTest() / "DtdLib" / ("A1202" + n + ".DTD"));
      if (c.beside == Beside::Fitting) testing::WriteBytes(folder / (c.doctype + ".DTD"), own);
      if (c.beside == Beside::Refusing) testing::WriteBytes(folder / (c.doctype + ".DTD"), "<!ELEMENT OTHERSHEET EMPTY>\r\n");
      if (c.beside == Beside::ReachingOut)
        testing::WriteBytes(folder / (c.doctype + ".DTD"), "<!ENTITY % outside SYSTEM \"/etc/hostname\">\r\n%outside;\r\n" + own);

      const auto r = stage.Call("MSXMLParsingDataSheet", {"--media", "1"});
      EXPECT_EQ(r.status, "") << r.errors;
      const auto messages = stage.Dump("ErrFile", "DataSheetErrFile.BIN");
      ASSERT_EQ(messages.size(), c.messages.size());
      for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].at("MessageClass"), c.messages[i].messageClass);
        EXPECT_EQ(messages[i].at("FileName"), path);
        if (!c.messages[i].text.empty()) {
          EXPECT_EQ(messages[i].at("Message"), c.messages[i].text);
        }
      }
      const std::vector<Code> walked = {{"2", 130}};
      EXPECT_EQ(Codes(stage.Rows(), 100), c.walked ? walked : std::vector<Code>{});
      // A walked sheet leaves neither its flat copy nor the copy of its DTD beside it.
      if (c.walked) {
        for (const std::string& left : {std::string("TS001001.XML"), c.doctype + ".DTD"}) {
          EXPECT_FALSE(std::filesystem::exists(stage.work() / "CD" / left)) << left;
        }
      }
    }
  }
}

// A sheet of a test code without a rule table of its own: its elements have no generic
// rule, but the value rules of the code still hold and their findings name the element.
TEST(DataSheet, FindingsWithoutATableRowNameTheirElement) {
  for (const std::string edition : {"H2810", "H2012"}) {
    SCOPED_TRACE(edition);
    BoringStage stage(edition);
    auto entry = Entry();
    entry.sikenCode = "A1205";
    WriteEntries(stage, {entry});
    const std::string dtd = edition == "H2810" ? "A1205_04.DTD" : "A1205_03.DTD";
    // The staged sheet beside a DTD of its own that takes every element it uses.
    stage.Stage("BORING\\TEST\\BRG0001\\TS001001.XML",
                {"DATASHEET", dtd, edition == "H2810" ? "4.00" : "3.00",
                 Join({Title({{"試験コード", "A1205"}}),
                       Group("試験情報", {E("落下回数", "25"), E("落下回数", "2.5"), E("測定No", "x")})})});
    const auto r = stage.Call("MSXMLParsingDataSheet", {"--media", "1"});
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(testing::Findings(stage.Rows()), (std::vector<Finding>{{19, "落下回数", "2.5", 150}}));
  }
}

TEST(SheetMessages, RecordsAreCutAndBlanksWrittenFullWidth) {
  BoringStage stage("H2810");
  const auto file = stage.work() / "StXMLErrFile.BIN";
  const std::string longPath = "BORING\\TEST\\" + std::string(60, 'A') + ".XML";
  // 1025 bytes of text: 511 double-byte characters and three single-byte ones.
  std::string longMessage = "abc";
  for (int i = 0; i < 511; ++i) longMessage += "表";
  {
    SheetMessageFile messages(file);
    messages.Write(2, "BORING\\TEST\\STB0001.XML", SheetMessage::Structure, "a b\r\nc");
    messages.Write(1, longPath, SheetMessage::NotChecked, longMessage);
  }
  {
    SheetMessageFile again(file);  // a later call appends
    again.Write(1, "BORING\\TEST\\STB0002.XML", SheetMessage::Encoding, "x");
  }
  const auto raw = testing::ReadBytes(file);
  ASSERT_EQ(raw.size(), 3 * 1100u);
  const auto records = stage.Dump("ErrFile", "StXMLErrFile.BIN");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].at("MediaNo"), "2");
  EXPECT_EQ(records[0].at("MessageClass"), "2");
  EXPECT_EQ(records[0].at("Message"), "a bc");
  EXPECT_EQ(records[1].at("FileName"), longPath.substr(0, 63));
  EXPECT_EQ(raw[1100 + 4 + 63], '\0');
  // 1024 bytes hold "abc" and 510 whole double-byte characters; the rest of the field is zero.
  const std::string message = raw.substr(1100 + 72, 1025);
  EXPECT_EQ(message.find('\0'), 3u + 2 * 510);
  EXPECT_EQ(message.substr(1023), std::string(2, '\0'));
  EXPECT_EQ(records[2].at("Message"), "x");
}

}  // namespace
}  // namespace varnel::boring
