// File counts per medium and the two grids of the totals view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwin/views/totals_view.h"
#include "views_fixture.h"

namespace varnel::mainwin::views {
namespace {

// Tests lay out media folders, count them into counts_ and fill view_ from it. Edition, kind and
// files must be in place before the count.
class TotalsViewTest : public testing::ViewsFixture {
 protected:
  const engine::GridModel& Grid(const std::string& name) { return view_.Find(name)->grid; }
  // Returns a copy, unlike Grid, whose reference follows later fills. A row past the end throws
  // through at().
  std::vector<std::string> Row(const std::string& grid, std::size_t row) { return Grid(grid).cells.at(row); }
  // Media must be counted in ascending order from 1, because FillTotalsView takes the first record
  // as medium 1, the second as medium 2 and so on.
  void CountMedium(int n) {
    Medium(n);
    engine::GetFileCountMain(counts_, engine_);
  }

  engine::FileCountTables counts_;
  TotalsView view_ = MakeDesignedTotalsView();
};

TEST_F(TotalsViewTest, ThreeMediaWithTotals) {
  engine_.state.CheckKind = "D";
  engine_.state.MediaCount = 3;
  Edition("INDEX_D.XML", "R0403");
  for (int m = 1; m <= 3; ++m) Write("m" + std::to_string(m) + "/INDEX_D.XML");
  for (int i = 0; i < 5; ++i) Write("m2/REPORT/R" + std::to_string(i) + ".PDF");
  // Hidden files and files in nested folders count too: this one and D1.P21 make the 2 expected
  // for DRAWING on medium 1.
  Write("m1/DRAWING/.hidden");
  Write("m1/DRAWING/SUB/DEEP/D1.P21");
  std::filesystem::create_directories(root_ / "m1/PHOTO/PIC");
  std::filesystem::create_directories(root_ / "m2/PHOTO/PIC");
  std::filesystem::create_directories(root_ / "m3/photo/pic");  // found whatever the case
  for (int m = 1; m <= 3; ++m) CountMedium(m);
  FillTotalsView(view_, engine_, counts_);

  EXPECT_EQ(Row("SGrid2", 0), (std::vector<std::string>{"フォルダ名", "メディア番号1※", "メディア番号2※", "メディア番号3※", "合計"}));
  // A medium without the folder shows the dash and adds nothing, so the total is 5.
  EXPECT_EQ(Row("SGrid2", 1), (std::vector<std::string>{"報告書フォルダ(REPORT)", "－", "5", "－", "5"}));
  EXPECT_EQ(Row("SGrid2", 5), (std::vector<std::string>{"図面フォルダ(DRAWING)", "2", "－", "－", "2"}));
  // The folder exists on all three media but is empty, which gives 0 and a total of "0", not the
  // dash.
  EXPECT_EQ(Row("SGrid2", 6), (std::vector<std::string>{"写真フォルダ(PHOTO/PIC)", "0", "0", "0", "0"}));
  EXPECT_EQ(Row("SGrid2", 24), (std::vector<std::string>{"BIMCIMフォルダ(BIMCIM)", "－", "－", "－", "－"}));
  // 24 folders, the heading and the spare row.
  EXPECT_EQ(Grid("SGrid2").RowCount(), 26u);
  EXPECT_EQ(Row("SGrid2", 25), std::vector<std::string>(5));
  EXPECT_EQ(Grid("SGrid1").RowCount(), 21u);
}

TEST_F(TotalsViewTest, OneMediumAndManagementFilesOfAnyMedium) {
  engine_.state.MediaCount = 1;
  Edition("INDEX_C.XML", "R0203");
  Write("m1/PLAN/ORG/P.PDF");
  Stage("OTHRS/OTHRS.XML");  // staged from some medium
  // On the medium but never staged: the edition table has no row for its kind yet.
  engine_.state.media.files.push_back({"1", "MEET/MEET.XML", "/MEDIA/MEET\\MEET.XML", 0});
  CountMedium(1);
  FillTotalsView(view_, engine_, counts_);
  EXPECT_EQ(Row("SGrid2", 0), (std::vector<std::string>{"フォルダ名", "ファイル数※"}));
  EXPECT_EQ(Row("SGrid2", 3), (std::vector<std::string>{"施工計画書オリジナルフォルダ(PLAN/ORG)", "1"}));
  EXPECT_EQ(Grid("SGrid2").RowCount(), 19u);
  EXPECT_EQ(Row("SGrid1", 2), (std::vector<std::string>{"その他管理ファイル(OTHRS\\OTHRS.XML)", "○"}));
  // A file in PLAN/ORG raises the folder count but does not make the management file present:
  // PLAN.XML itself is neither staged nor in the media list.
  EXPECT_EQ(Row("SGrid1", 3), (std::vector<std::string>{"施工計画書管理ファイル(PLAN\\PLAN.XML)", "－"}));
  EXPECT_EQ(Row("SGrid1", 4), (std::vector<std::string>{"打合せ簿管理ファイル(MEET\\MEET.XML)", "○"}));
  EXPECT_EQ(Grid("SGrid1").RowCount(), 13u);
  // Shown twice after one run: the same content.
  const auto before = Grid("SGrid2").cells;
  FillTotalsView(view_, engine_, counts_);
  EXPECT_EQ(Grid("SGrid2").cells, before);
}

TEST_F(TotalsViewTest, OldConstructionEditionHasNoBoringRows) {
  engine_.state.MediaCount = 1;
  Edition("INDEX_C.XML", "H1606");
  Write("m1/BORING/DATA/B.XML");
  Write("m1/PHOTO/PIC/P.JPG");
  // Staged on purpose: without the old edition this file would show "○" in SGrid1.
  Stage("BORING/BORING.XML");
  CountMedium(1);
  FillTotalsView(view_, engine_, counts_);
  // FillTotalsView has no edition rule for SGrid2, so this dash comes from the count itself. The
  // edition therefore has to be recorded before CountMedium.
  EXPECT_EQ(Row("SGrid2", 10)[1], "－");  // BORING\DATA
  EXPECT_EQ(Row("SGrid2", 8)[1], "1");    // PHOTO\PIC
  for (std::size_t row = 8; row <= 11; ++row) EXPECT_EQ(Row("SGrid1", row)[1], "－") << row;
}

TEST_F(TotalsViewTest, MediaWithoutARecordShowNone) {
  engine_.state.CheckKind = "D";
  // The number of columns follows MediaCount, not the number of records, so medium 2 keeps its
  // column and shows the dash.
  engine_.state.MediaCount = 2;
  Write("m1/REPORT/A.PDF");
  CountMedium(1);  // stopped before the second medium
  FillTotalsView(view_, engine_, counts_);
  EXPECT_EQ(Row("SGrid2", 1), (std::vector<std::string>{"報告書フォルダ(REPORT)", "1", "－", "1"}));
  counts_.Clear();
  EXPECT_TRUE(counts_.Of("D").empty());
}

TEST_F(TotalsViewTest, SubTabGridsKeepTheirDesign) {
  const TotalsView designed = MakeDesignedTotalsView();
  // The 14 category grids, SGrid1, SGrid2 and StringGrid1. An ASSERT, as index 2 is read next.
  ASSERT_EQ(designed.grids.size(), 17u);
  EXPECT_EQ(designed.grids[2].name, "StringGrid1");
  EXPECT_EQ(designed.grids[2].grid.RowCount(), 5u);
  EXPECT_EQ(designed.Find("SGridC4")->grid.RowCount(), 2u);
}

}  // namespace
}  // namespace varnel::mainwin::views
