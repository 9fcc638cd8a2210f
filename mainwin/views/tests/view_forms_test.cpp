// The two windows show what the fill logic computed, under their component names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <vector>

#include "totals_window.h"
#include "standards_used_window.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace varnel::mainwin::views {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "view_forms_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

TEST(ViewFormsTest, StandardsWindowShowsCaptionsAndGreysInactiveRows) {
  App();
  StandardsView view = MakeDesignedStandardsView();
  view.Find("PanelC1")->caption = "令和02年03月版で作成されています。";
  view.Find("PanelC9")->caption = " －";
  view.Find("PanelC9")->active = false;
  view.projectName = "市道工事";
  view.shownPanel = "PanelC";
  StandardsUsedWindow form;
  form.Load(view);
  ASSERT_NE(form.findChild<QLabel*>("PanelC1"), nullptr);
  EXPECT_EQ(form.findChild<QLabel*>("PanelC1")->text().toStdString(), "令和02年03月版で作成されています。");
  EXPECT_FALSE(form.findChild<QLabel*>("PanelC9")->isEnabled());
  EXPECT_EQ(form.findChild<QLabel*>("Label15")->text().toStdString(), "工事管理(INDEX_C.XML)");
  EXPECT_EQ(form.findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString(), "市道工事");
  EXPECT_TRUE(form.findChild<QWidget*>("PanelD")->isHidden());
}

TEST(ViewFormsTest, TotalsWindowTakesRowZeroAsHeadingAndHidesTheSpareRow) {
  App();
  TotalsView view = MakeDesignedTotalsView();
  view.Find("SGrid1")->grid.cells = {{"管理ファイル名", "有無"}, {"写真管理ファイル(PHOTO\\PHOTO.XML)", "○"}, {"", ""}};
  TotalsWindow form;
  form.Load(view);
  auto* grid = form.findChild<QTableWidget*>("SGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text().toStdString(), "有無");
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 1)->text().toStdString(), "○");
  EXPECT_FALSE(grid->isRowHidden(0));  // the first data row, where the designed spare row stood
  EXPECT_TRUE(grid->isRowHidden(1));

  // Filled again with more rows (the next run, the other kind): only the new spare row is hidden.
  view.Find("SGrid1")->grid.cells = {
      {"管理ファイル名", "有無"}, {"報告書管理ファイル(REPORT\\REPORT.XML)", "○"}, {"台帳管理ファイル(REGISTER.XML)", "－"}, {"", ""}};
  form.Load(view);
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_FALSE(grid->isRowHidden(0));
  EXPECT_FALSE(grid->isRowHidden(1));
  EXPECT_TRUE(grid->isRowHidden(2));
  EXPECT_NE(form.findChild<QTableWidget*>("StringGrid1"), nullptr);
  EXPECT_NE(form.findChild<QTableWidget*>("SGridC4"), nullptr);
}

// The file-count grid has its folder names at the left and its counts centred; the other
// grids centre their last column (and the category grids their medium numbers). No column
// is narrower than its heading or its longest text in the font the grid draws with.
TEST(ViewFormsTest, TotalsGridsAlignTheirColumnsAndFitTheirTexts) {
  App();
  TotalsView view = MakeDesignedTotalsView();
  view.Find("SGrid1")->grid.cells = {{"管理ファイル名", "有無"},
                                     {"　　土質試験結果及び地盤調査管理ファイル(BORING\\TEST\\GRNDTST.XML)", "○"},
                                     {"", ""}};
  view.Find("SGrid2")->grid.cells = {{"フォルダ名", "メディア番号1※", "メディア番号2※", "合計"},
                                     {"特記仕様書オリジナルファイルフォルダ(DRAWINGS/SPEC)", "3", "－", "3"},
                                     {"", "", "", ""}};
  view.Find("SGridC4")->grid.cells = {{"メディア番号", "図面種類", "図面名", "ファイル名", "有無"},
                                      {"1", "完成図", "平面図", "D0PL001Z.P21", "○"},
                                      {"", "", "", "", ""}};
  view.Find("SGridC4")->shown = true;
  TotalsWindow form;
  form.Load(view);
  const struct {
    const char* grid;
    std::vector<Qt::AlignmentFlag> columns;
  } kCases[] = {{"SGrid1", {Qt::AlignLeft, Qt::AlignHCenter}},
                {"SGrid2", {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter}},
                {"SGridC4", {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter}}};
  for (const auto& c : kCases) {
    auto* grid = form.findChild<QTableWidget*>(c.grid);
    ASSERT_NE(grid, nullptr);
    for (int col = 0; col < grid->columnCount(); ++col) {
      const int align = grid->item(0, col)->textAlignment() & Qt::AlignHorizontal_Mask;
      EXPECT_EQ(align, c.columns[static_cast<std::size_t>(col)]) << c.grid << " " << col;
      const QString head = grid->horizontalHeaderItem(col)->text();
      EXPECT_GT(grid->columnWidth(col), grid->horizontalHeader()->fontMetrics().horizontalAdvance(head))
          << c.grid << " " << head.toStdString();
      const QString text = grid->item(0, col)->text();
      EXPECT_GT(grid->columnWidth(col), grid->fontMetrics().horizontalAdvance(text)) << c.grid << " " << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace varnel::mainwin::views
