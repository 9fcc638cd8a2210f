// The meeting-record checker through real plug-in loads: its codes, the related serial
// numbers, the work files, and the existence check of the original files and of the
// drawing and photo references in the drawing and photo checkers' lists; the value rules
// that differ by plug-in as a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../../frame/tests/folder_xml_stage.h"
#include "construction/meet_checker.h"

namespace varnel::construction {
namespace {

using frame::testing::Finding;
using frame::testing::FolderXmlStage;

const std::string kOrg = "打合せ簿オリジナルファイル名";

std::vector<std::string> Original(const std::string& name) {
  return {"<オリジナルファイル情報>", "<" + kOrg + ">" + name + "</" + kOrg + ">",
          "<打合せ簿オリジナルファイル作成ソフトバージョン情報>X</打合せ簿オリジナルファイル作成ソフトバージョン情報>",
          "<オリジナルファイル内容>Y</オリジナルファイル内容>", "</オリジナルファイル情報>"};
}

// Elements of one meeting after its serial number, from 作成者 to the original file.
std::vector<std::string> Tail(const std::string& addressee, const std::string& issued, const std::string& file) {
  return frame::testing::Join({{"<作成者>A</作成者>", "<提出先>" + addressee + "</提出先>", "<発行日付>" + issued + "</発行日付>",
                                "<受理日付>2021-03-01</受理日付>"},
                               Original(file), {"</打合せ簿情報>"}});
}

// Element numbers in comments.
std::vector<std::string> CodesBody() {
  return frame::testing::Join({
      {"<打合せ簿情報>", "<シリアル番号>1</シリアル番号>", "<工事帳票種類>段階確認書</工事帳票種類>",  // 1-3
       "<打合せ簿種類>提出</打合せ簿種類>", "<打合せ簿名称>名称1</打合せ簿名称>", "<管理区分>工程管理</管理区分>",  // 4-6
       "<関連資料>", "<図面ファイル名>D0001.P21</図面ファイル名>", "<図面ファイル名>D0002.P21</図面ファイル名>",  // 7-9
       "<シリアル番号>01</シリアル番号>", "</関連資料>"},                                            // 10
      Tail("請負者", "2021-02-30", "M0001_01.DOCX"),                                               // 11-18
      {"<打合せ簿情報>", "<シリアル番号>01</シリアル番号>", "<工事帳票種類>工事日報</工事帳票種類>",      // 19-21
       "<打合せ簿種類>何でも</打合せ簿種類>", "<打合せ簿名称>名称2</打合せ簿名称>"},                      // 22-23
      Tail("発注者", "2021-03-01", "M0001_01.DOCX"),                                               // 24-31
      {"<打合せ簿情報>", "<シリアル番号>1</シリアル番号>", "<打合せ簿種類>その他</打合せ簿種類>",          // 32-34
       "<打合せ簿名称>名称3</打合せ簿名称>"},                                                        // 35
      Tail("発注者", "2021-03-01", "M0000_01.PDF"),                                                // 36-43
  });
}

TEST(MeetParse, CodesRecordsAndReferences) {
  FolderXmlStage stage("MEET\\MEET.XML", "MEET05.DTD", "H2209");
  stage.StageIndex("INDEX_C.XML", {{"適用要領基準", "土木201903-01"}});  // naming H3103: the long names
  stage.StageXml("meetdata", "05", CodesBody());
  const auto r = stage.Parse("FenraB", "MSXMLParsingMeet");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.status, "");
  const std::vector<Finding> expected = {
      {1, 4, "打合せ簿種類", 220, "提出", 4, 254, 0},  // under 段階確認書
      {1, 6, "管理区分", 260, "工程管理", 4, 254, 0},
      {1, 12, "提出先", 110, "請負者", 4, 254, 0},
      {1, 13, "発行日付", 160, "2021-02-30", 2, 10, 10},
      {1, 20, "シリアル番号", 170, "01", 1, 7, 0},  // the related 01 before it was no meeting's own
      {1, 21, "工事帳票種類", 200, "工事日報", 4, 254, 0},
      {1, 29, kOrg, 130, "M0001_01.DOCX"},
      {1, 33, "シリアル番号", 150, "1"},
      {1, 41, kOrg, 120, "M0000_01.PDF", 3, 64, 0},  // the table of the naming editions
  };
  EXPECT_EQ(stage.Findings(), expected);

  const auto originals = stage.Records<shared::OrgFileRecord>("MeetOrgFile.BIN");
  ASSERT_EQ(originals.size(), 3u);
  EXPECT_EQ(originals[0].title, "名称1");
  EXPECT_EQ(originals[2].idx, 41);
  const auto serials = stage.Records<shared::OrgFileRecord>("SirialMeetFile.BIN");
  ASSERT_EQ(serials.size(), 3u);  // not the related one
  EXPECT_EQ(serials[1].fileName, "01");
  const auto drawings = stage.Dump("MeetRef", "MeetCadFile.BIN");
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_EQ(drawings[1].at("IDX"), "9");
  EXPECT_EQ(drawings[1].at("RefName"), "D0002.P21");
  const auto photos = stage.Records<shared::MeetRefRecord>("MeetPicFile.BIN");
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].refName, "01");

  // Without the drawing lists only the original files are looked up.
  auto e = stage.Exists("FenraB", "FileExistsCheckMeet", "<2*M0001_01.DOCX>", 2);
  ASSERT_EQ(e.exitCode, 0) << e.errors;
  auto rows = stage.Findings();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[9], (Finding{1, 41, kOrg, 140, "M0000_01.PDF"}));
  EXPECT_EQ(stage.Records<shared::OrgFileRecord>("MeetOrgFile.BIN")[0].found, 2);

  // A drawing of DRAWINGS in a sub-folder matches by its file name; the other is missing.
  ASSERT_TRUE(shared::WriteRecordFile(stage.work() / "DrawingSFile.BIN",
                                      std::vector<shared::DrawingFileRecord>{{1, 5, 1, "平面図", 0, "SUB\\D0001.P21"}}));
  e = stage.Exists("FenraB", "FileExistsCheckMeet", "<2*M0001_01.DOCX><1*M0000_01.PDF>", 2);
  ASSERT_EQ(e.exitCode, 0) << e.errors;
  rows = stage.Findings();
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[2], (Finding{1, 9, "図面ファイル名", 180, "D0002.P21"}));
  // The references' files are read only: their reserved field stays 0.
  EXPECT_EQ(stage.Records<shared::MeetRefRecord>("MeetCadFile.BIN")[0].reserved, 0);

  // The related serial 01 against the photos' serial numbers: "1" is no match, "01" is.
  // Each call adds its rows to the store: the drawing's 180 again, and the photo's 190.
  const Finding photoMissing{1, 10, std::string(kRelatedSerial), 190, "01"};
  for (const char* serial : {"1", "01"}) {
    SCOPED_TRACE(serial);
    const bool missing = std::string(serial) == "1";
    const auto before = rows.size();
    const auto missingBefore = std::count(rows.begin(), rows.end(), photoMissing);
    ASSERT_TRUE(shared::WriteRecordFile(stage.work() / "PhotoSFile.BIN",
                                        std::vector<shared::PhotoFileRecord>{{1, 3, 0, "", "", "12"}, {1, 8, 0, "", "", serial}}));
    e = stage.Exists("FenraB", "FileExistsCheckMeet", "<2*M0001_01.DOCX><1*M0000_01.PDF>", 2);
    ASSERT_EQ(e.exitCode, 0) << e.errors;
    rows = stage.Findings();
    EXPECT_EQ(rows.size() - before, missing ? 2u : 1u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), photoMissing) - missingBefore, missing ? 1 : 0);
  }
  EXPECT_EQ(stage.Records<shared::MeetRefRecord>("MeetPicFile.BIN")[0].reserved, 0);
}

// A run that checked DRAWINGF but not DRAWINGS (a selection without the ordering drawings)
// has DrawingFFile.BIN only: the drawings of DRAWINGS come from its staged management file,
// so that one of them is not told missing. A staged file that cannot be read leaves every
// drawing reference unchecked.
TEST(MeetExists, DrawingsOfAFolderTheRunDidNotCheck) {
  FolderXmlStage stage("MEET\\MEET.XML", "MEET06.DTD", "H3103");
  stage.StageXml("meetdata", "06",
                 frame::testing::Join({{"<打合せ簿情報>", "<シリアル番号>1</シリアル番号>", "<打合せ簿種類>協議</打合せ簿種類>",
                                        "<打合せ簿名称>図面変更協議</打合せ簿名称>", "<関連資料>",  // 1-5
                                        "<図面ファイル名>D0PL001Z.P21</図面ファイル名>",              // 6: DRAWINGF
                                        "<図面ファイル名>C0PL001Z.P21</図面ファイル名>",              // 7: DRAWINGS
                                        "<図面ファイル名>C0PL002Z.P21</図面ファイル名>",              // 8: neither
                                        "</関連資料>"},
                                       Tail("発注者", "2021-03-01", "M0001_01.PDF")}));
  ASSERT_EQ(stage.Parse("FenraC", "MSXMLParsingMeet").exitCode, 0);
  ASSERT_TRUE(shared::WriteRecordFile(stage.work() / "DrawingFFile.BIN",
                                      std::vector<shared::DrawingFileRecord>{{1, 5, 1, "平面図", 0, "D0PL001Z.P21"}}));
  const auto staged = stage.work() / "CD" / "DRAWINGS" / "DRAWINGS.XML";
  frame::testing::WriteBytes(staged, platform::Utf8ToCp932(
      "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE drawingdata SYSTEM \"DRAW04.DTD\">\r\n"
      "<drawingdata DTD_version=\"04\"><図面情報><図面名>発注平面図</図面名>"
      "<図面ファイル名>\r\n  C0PL001Z.P21\t</図面ファイル名><格納サブフォルダ>SUB</格納サブフォルダ></図面情報></drawingdata>\r\n"));
  const std::vector<Finding> missing = {{1, 8, "図面ファイル名", 180, "C0PL002Z.P21"}};
  const auto drawingRows = [&] {
    std::vector<Finding> rows;
    for (const auto& f : stage.Findings())
      if (f.err == 180) rows.push_back(f);
    return rows;
  };
  ASSERT_EQ(stage.Exists("FenraC", "FileExistsCheckMeet", "<1*M0001_01.PDF>", 1).exitCode, 0);
  EXPECT_EQ(drawingRows(), missing);

  // Not well-formed: nothing is told of the references.
  std::filesystem::remove(stage.Store());
  ASSERT_TRUE(shared::CreateEmptyStore(stage.Store()));
  frame::testing::WriteBytes(staged, "<drawingdata><図面情報>");
  ASSERT_EQ(stage.Exists("FenraC", "FileExistsCheckMeet", "<1*M0001_01.PDF>", 1).exitCode, 0);
  EXPECT_EQ(drawingRows(), std::vector<Finding>());

  // No DRAWINGS in the set: its drawings are none, and both others are missing.
  std::filesystem::remove(staged);
  ASSERT_EQ(stage.Exists("FenraC", "FileExistsCheckMeet", "<1*M0001_01.PDF>", 1).exitCode, 0);
  EXPECT_EQ(drawingRows(), (std::vector<Finding>{{1, 7, "図面ファイル名", 180, "C0PL001Z.P21"}, missing[0]}));
}

TEST(MeetRules, ValuesThatDifferByPlugin) {
  struct Case {
    const ConstructionTraits* traits;
    const char* element;
    const char* formKind;
    const char* value;
    int code;
  };
  const Case cases[] = {
      {&kFenraA, "打合せ簿種類", "", "提示", -1},      {&kFenraB, "打合せ簿種類", "打合せ簿", "提示", 100},
      {&kFenraB, "打合せ簿種類", "打合せ簿", "立会", -1}, {&kFenraA, "打合せ簿種類", "", "立会", 100},
      {&kFenraC, "打合せ簿種類", "確認・立会願", "立会", -1}, {&kFenraC, "打合せ簿種類", "工事履行報告書", "報告", 210},
      {&kFenraB, "打合せ簿種類", "材料確認願", "立会", 220}, {&kFenraB, "打合せ簿種類", "確認・立会願", "提出", 230},
      {&kFenraB, "打合せ簿種類", "", "何でも", -1},
      {&kFenraA, "提出先", "", "請負者", -1},          {&kFenraA, "提出先", "", "受注者", 110},
      {&kFenraB, "提出先", "", "受注者", -1},          {&kFenraC, "提出先", "", "請負者", 110},
      {&kFenraB, "管理区分", "工事履行報告書", "施工管理", 250}, {&kFenraB, "管理区分", "打合せ簿", "何でも", -1},
      {&kFenraB, "管理区分", "確認・立会願", "施工管理", -1}, {&kFenraB, "工事帳票種類", "", "確認・立会願", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.traits->plugin) + " " + c.element + " " + c.formKind + " " + c.value);
    const std::string element = c.element;
    int code = 0;
    if (element == "打合せ簿種類") code = CheckMeetKind(*c.traits, c.formKind, c.value);
    else if (element == "提出先") code = CheckMeetAddressee(*c.traits, c.value);
    else if (element == "管理区分") code = CheckMeetClass(c.formKind, c.value);
    else code = CheckMeetFormKind(c.value);
    EXPECT_EQ(code, c.code);
  }
}

TEST(MeetRules, OriginalFileNames) {
  struct Case {
    const ConstructionTraits* traits;
    const char* naming;
    std::string name;
    bool ok;
  };
  const std::vector<Case> cases = {
      {&kFenraB, "", "M0001_01.PDF", true},     {&kFenraB, "", "MA001_B1.PDF", true},
      {&kFenraB, "", "M0000_01.PDF", false},    {&kFenraB, "", "M0001_00.PDF", false},
      {&kFenraB, "", "m0001_01.PDF", false},    {&kFenraB, "", "M0001-01.PDF", false},
      {&kFenraB, "", "M0001_01.DOCX", false},   {&kFenraB, "H2803", "M0001_01.DOCX", true},
      {&kFenraC, "H3103", "M0001_01.DOCX", true}, {&kFenraC, "H3103", "M0001_01.XXXXX", false},
      {&kFenraB, "H2803", "M0001_01." + std::string(55, 'X'), true},
      {&kFenraB, "R0203", "M0001_01.P" + std::string(55, 'X'), false},  // 65 characters
      {&kFenraA, "", "M0001_01.DOCX", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.traits->plugin) + " " + c.naming + " " + c.name);
    EXPECT_EQ(IsMeetOrgFileName(*c.traits, c.naming, c.name), c.ok);
  }
}

}  // namespace
}  // namespace varnel::construction
