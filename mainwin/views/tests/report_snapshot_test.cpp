// The snapshot files as the report program reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwin/views/report_snapshot.h"
#include "mainwin/views/standards_view.h"
#include "mainwin/views/totals_view.h"
#include "platform/cp932.h"
#include "views_fixture.h"

namespace varnel::mainwin::views {
namespace {

namespace fs = std::filesystem;

class ReportSnapshotTest : public testing::ViewsFixture {
 protected:
  std::string Read(const std::string& name) {
    return platform::ReadCp932File((root_ / "ChkData" / name).string()).value_or("<missing>");
  }
};

TEST_F(ReportSnapshotTest, EveryFileInItsOrderWithEveryColumn) {
  Write("ChkData/old.tsv", "left over");
  engine::GridModel msg;
  msg.cells = {{"メッセージ"}, {"【エラー】a\tb\r\nc"}};
  engine::GridModel xml;
  xml.cells = {{"メディア番号", "ファイル名", "メッセージ"}, {"", "", "【注意】x"}, {"1"}};
  // The result lists carry the id of each row's finding in one more column.
  msg.SetId(1, "MEDIA/ENTRY_MISSING");
  xml.SetId(1, "MEDIA/UNDECLARED_FILE");
  StandardsView standards = MakeDesignedStandardsView();
  standards.Find("PanelC1")->caption = "令和04年03月版で作成されています。";
  TotalsView totals = MakeDesignedTotalsView();
  ASSERT_FALSE(MakeReportData(root_ / "ChkData", standards, {&msg, &xml}, &totals));

  EXPECT_EQ(Read("old.tsv"), "<missing>");
  EXPECT_EQ(Read("FrmMain.SGridMsg.tsv"), "メッセージ\tID\r\n【エラー】a b  c\tMEDIA/ENTRY_MISSING\r\n");
  EXPECT_EQ(Read("FrmMain.SGrid1.tsv"),
            "メディア番号\tファイル名\tメッセージ\tID\r\n\t\t【注意】x\tMEDIA/UNDECLARED_FILE\r\n1\t\t\t\r\n");
  EXPECT_EQ(Read("DlgVer.tsv"), "LabelTitle\tヴァルネル\r\nLabelVer\tVersion21.0.0\r\nLabel1\t本ソフトウェアは以下の要領・基準に対応しています\r\n");
  const std::string youryo = Read("FrmYouryo.tsv");
  EXPECT_TRUE(youryo.starts_with("Panel3\t\r\nLabel1\t\r\nLabelCodeName\t\r\n"));
  EXPECT_NE(youryo.find("\r\nLabel15\t工事管理(INDEX_C.XML)\r\nPanelC1\t令和04年03月版で作成されています。\r\n"), std::string::npos);
  EXPECT_EQ(youryo.find("Memo1"), std::string::npos);
  EXPECT_EQ(Read("FrmSyukei.StringGrid1.tsv"), "\t\t\t\t\r\n\t\t\t\t\r\n\t\t\t\t\r\n\t\t\t\t\r\n\t\t\t\t\r\n");
  EXPECT_EQ(Read("FrmSyukei.SGridC4.tsv"), "メディア番号\t図面種類\t図面名\tファイル名\t有無\r\n\t\t\t\t\r\n");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_ / "ChkData")) ++files;
  EXPECT_EQ(files, 2u + 2u + 17u);
}

// A stopped run's snapshot has its result lists and no totals view: what the totals view
// held came from an earlier run.
TEST_F(ReportSnapshotTest, AStoppedRunHasNoTotalsFiles) {
  Write("ChkData/FrmSyukei.SGridC4.tsv", "an earlier run's drawings");
  engine::GridModel msg;
  msg.cells = {{"メッセージ"}, {"処理が中断されました。"}};
  ASSERT_FALSE(MakeReportData(root_ / "ChkData", MakeDesignedStandardsView(), {&msg}, nullptr));
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(root_ / "ChkData")) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"DlgVer.tsv", "FrmMain.SGridMsg.tsv", "FrmYouryo.tsv"}));
}

// A stopped run never showed its standards-used view: its snapshot carries no edition text
// (an earlier run's would be false), but the notes the check-target selection set for it
// before it began, which its cover prints.
TEST_F(ReportSnapshotTest, AStoppedRunKeepsItsWorksNotes) {
  engine::GridModel msg;
  msg.cells = {{"メッセージ"}, {"処理が中断されました。"}};
  const WorksNotes notes{"Corvata対象工事の成果品です。", "平成30年3月以前に契約を締結したクレスタ庁直轄事業の工事成果品です。"};
  ASSERT_FALSE(MakeReportData(root_ / "ChkData", StoppedRunStandardsView(notes), {&msg}, nullptr));
  const std::string youryo = Read("FrmYouryo.tsv");
  EXPECT_NE(youryo.find("\r\nLblCORV\t" + notes.corvNote + "\r\nLblBeforeH3003\t" + notes.beforeH3003Note + "\r\n"),
            std::string::npos)
      << youryo;
  EXPECT_NE(youryo.find("\r\nPanelC1\t\r\n"), std::string::npos) << youryo;
}

TEST_F(ReportSnapshotTest, AFolderThatCannotBeMadeIsAFailure) {
  Write("blocker", "a file where the folder should be");
  EXPECT_TRUE(MakeReportData(root_ / "blocker" / "ChkData", {DlgVerCaptions()}, {}));
}

// A cell is one field: tab, CR and LF become blanks wherever they fall in a long text (other
// control bytes and multi-byte characters stay as they are).
TEST(SnapshotText, BreaksBecomeBlanksAtEveryPlace) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"\t", " "},
      {"abcdefg\t", "abcdefg "},
      {"abcdefgh\r\nijklmno", "abcdefgh  ijklmno"},
      {"0123456789abcdef\tx", "0123456789abcdef x"},
      {"\x0B\x01\x0E\x0F" "abcdefghij\x0C", "\x0B\x01\x0E\x0F" "abcdefghij\x0C"},
      {"報告書ファイル\t報告書\n", "報告書ファイル 報告書 "},
  };
  for (const auto& c : cases) EXPECT_EQ(SnapshotText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace varnel::mainwin::views
