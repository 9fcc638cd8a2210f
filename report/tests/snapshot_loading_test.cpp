// Reading the snapshot into the holders, and consuming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "report/snapshot_loading.h"
#include "temp_folder.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

TEST(SnapshotLoadingTest, GridTakesColumnsFromTheFirstLineAndOneRowPerLine) {
  testing::TempFolder dir;
  std::string text = "メディア番号\tファイル名\tタグ名\t要素内容\tメッセージ\tメッセージ説明\r\n";
  for (int i = 1; i < 40; ++i) text += "1\tINDEX_C.XML\t工事名称\t\t【エラー】内容\r\n";  // five fields: the sixth stays empty
  dir.Write("FrmMain.SGrid2.tsv", text);
  ReportHolders h = MakeDesignedHolders();
  GridHolder& grid = *h.frmMain.Find("SGrid2");
  ASSERT_EQ(LoadGridTexts("FrmMain", grid, dir.path()), 0);
  EXPECT_EQ(grid.ColumnCount(), 6u);
  EXPECT_EQ(grid.RowCount(), 40u);
  EXPECT_EQ(grid.Cell(2, 5), "工事名称");
  EXPECT_EQ(grid.Cell(3, 5), "");
  EXPECT_EQ(grid.Cell(5, 5), "");
}

// A result list's last column, the id of each row's finding, becomes the grid's ids and
// none of its cells: the report shows and writes the columns it had before.
TEST(SnapshotLoadingTest, TheIdColumnOfAResultListGoesToItsIds) {
  testing::TempFolder dir;
  dir.Write("FrmMain.SGrid1.tsv",
            "メディア番号\tファイル名\tメッセージ\tID\r\n1\tPLAN\\PLAN.XML\t【エラー】壊れています。\tCHECKER/NOT_LOADED\r\n"
            "\t\t処理が中断されました。\tRUN/INTERRUPTED\r\n");
  // A totals grid has no id column, whatever its last heading.
  dir.Write("FrmSyukei.SGrid1.tsv", "管理ファイル名\tID\r\n台帳\tX\r\n");
  ReportHolders h = MakeDesignedHolders();
  GridHolder& grid = *h.frmMain.Find("SGrid1");
  ASSERT_EQ(LoadGridTexts("FrmMain", grid, dir.path()), 0);
  EXPECT_EQ(grid.ColumnCount(), 3u);
  EXPECT_EQ(grid.Cell(2, 1), "【エラー】壊れています。");
  EXPECT_EQ(grid.ids, (std::vector<std::string>{"", "CHECKER/NOT_LOADED", "RUN/INTERRUPTED"}));
  EXPECT_EQ(grid.Id(9), "");
  GridHolder& totals = *h.frmSyukei.Find("SGrid1");
  ASSERT_EQ(LoadGridTexts("FrmSyukei", totals, dir.path()), 0);
  EXPECT_EQ(totals.ColumnCount(), 2u);
  EXPECT_TRUE(totals.ids.empty());
}

TEST(SnapshotLoadingTest, MissingGridFileKeepsTheDesign) {
  testing::TempFolder dir;
  ReportHolders h = MakeDesignedHolders();
  GridHolder& grid = *h.frmSyukei.Find("SGridC4");
  EXPECT_EQ(LoadGridTexts("FrmSyukei", grid, dir.path()), -1);
  EXPECT_EQ(grid.RowCount(), 2u);
  EXPECT_EQ(grid.Cell(1, 0), "図面種類");
}

TEST(SnapshotLoadingTest, CaptionsAreEmptiedThenSetForKnownComponentsOnly) {
  testing::TempFolder dir;
  ReportHolders h = MakeDesignedHolders();
  h.dlgVer.captions["Label1"] = "古い見出し";
  // A field after the caption is none of it.
  dir.Write("DlgVer.tsv", "LabelVer\tVersion21.0.0\t余り\r\nNoSuchLabel\tx\r\n\r\nLabelTitle\r\n");
  ASSERT_EQ(LoadFormTexts(h.dlgVer, dir.path()), 0);
  EXPECT_EQ(h.dlgVer.Caption("LabelVer"), "Version21.0.0");
  EXPECT_EQ(h.dlgVer.Caption("Label1"), "");
  EXPECT_EQ(h.dlgVer.Caption("LabelTitle"), "");
  EXPECT_FALSE(h.dlgVer.captions.contains("NoSuchLabel"));

  h.frmYouryo.captions["PanelC1"] = "前の実行";
  EXPECT_EQ(LoadFormTexts(h.frmYouryo, dir.path()), -1);
  EXPECT_EQ(h.frmYouryo.Caption("PanelC1"), "");
}

TEST(SnapshotLoadingTest, Utf8WithByteOrderMarkIsRead) {
  testing::TempFolder dir;
  std::ofstream(dir.path() / "FrmYouryo.tsv", std::ios::binary) << "\xEF\xBB\xBFPanelC1\t令和04年03月版で作成されています。\r\n";
  ReportHolders h = MakeDesignedHolders();
  ASSERT_EQ(LoadFormTexts(h.frmYouryo, dir.path()), 0);
  EXPECT_EQ(h.frmYouryo.Caption("PanelC1"), "令和04年03月版で作成されています。");
}

TEST(SnapshotLoadingTest, LoadingConsumesEveryFileButKeepsTheFolder) {
  testing::TempFolder dir;
  dir.Write("FrmMain.SGridMsg.tsv", "メッセージ\r\n【エラー】A\r\n");
  dir.Write("FrmSyukei.StringGrid1.tsv", "\t\t\t\t\r\n");
  dir.Write("other.txt", "x");
  ReportHolders h = MakeDesignedHolders();
  ASSERT_TRUE(LoadSnapshot(h, dir.path()));
  EXPECT_EQ(h.frmMain.Find("SGridMsg")->Cell(0, 1), "【エラー】A");
  EXPECT_FALSE(h.totalsCarried);  // the hidden grid alone is no totals view
  EXPECT_TRUE(fs::is_directory(dir.path()));
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // A second start without a new snapshot finds the holders as designed.
  ReportHolders again = MakeDesignedHolders();
  ASSERT_TRUE(LoadSnapshot(again, dir.path()));
  EXPECT_EQ(again.frmMain.Find("SGridMsg")->Cell(0, 1), "");

  // The totals view came with a completed run's snapshot.
  dir.Write("FrmSyukei.SGrid1.tsv", "管理ファイル名\t有無\r\n");
  ReportHolders completed = MakeDesignedHolders();
  ASSERT_TRUE(LoadSnapshot(completed, dir.path()));
  EXPECT_TRUE(completed.totalsCarried);
}

}  // namespace
}  // namespace varnel::report
