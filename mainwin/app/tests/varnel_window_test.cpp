#include <QApplication>
#include <QAction>
#include <QFontDatabase>
#include <QHeaderView>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "engine/finding_ids.h"

#include "progress_status_dialog.h"
#include "engine/engine.h"
#include "engine/result_grids.h"
#include "varnel_window.h"
#include "platform/windows.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace varnel::mainwin {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "mainwin_gui_tests";
  static char* argv[] = {name, nullptr};
  // One application object for every test of the program.
  static QApplication* app = qApp != nullptr ? qApp : new QApplication(argc, argv);
  return *app;
}

TEST(VarnelWindowTest, ComponentsCarryTheirNames) {
  App();
  VarnelWindow window;
  EXPECT_EQ(window.objectName(), "FrmMain");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ヴァルネル Ver21.0.0"));
  for (const char* name : {"ToolButton1", "ToolButton5", "ToolButton2", "ToolButton11", "ToolButton3", "ToolButton7",
                           "PageControl3", "T3Sheet1", "T3Sheet2", "T3Sheet3", "T3Sheet4", "T3Sheet5", "T3Sheet6",
                           "SGridMsg", "SGrid1", "SGrid2", "SGridPDF", "SGridCad", "SGridSvyCad", "Button1",
                           "Button2", "Memo1", "LblCode", "PanelCode", "LblPName", "PanelPName", "DlgMsgExp"}) {
    EXPECT_NE(window.findChild<QObject*>(name), nullptr) << name;
  }
  for (const char* name : {"Open1", "Post1", "N4", "N3", "Close1", "N9", "T1"}) {
    EXPECT_NE(window.findChild<QAction*>(name), nullptr) << name;
  }
  EXPECT_FALSE(window.findChild<QToolButton*>("ToolButton2")->isEnabled());
  EXPECT_EQ(window.findChild<QToolButton*>("ToolButton7")->text(), QStringLiteral("     終了     "));
  EXPECT_TRUE(window.findChild<QTabWidget*>("PageControl3")->isHidden());
}

TEST(VarnelWindowTest, GridShowsTheEngineRowsAndCaptions) {
  App();
  engine::Engine engine;
  engine::InitResultGrids(engine.grids);
  engine::GridModel& msg = engine.grids[engine::kGridFileStructure];
  msg.SetCell(1, 0, "【エラー】REPORTフォルダがありません。");
  msg.SetId(1, std::string(engine::ids::kEntryMissing));
  VarnelWindow window;
  std::array<engine::GridModel*, kResultTabCount> grids{};
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) grids[tab] = &engine.grids[tab];
  window.BindGrids(grids);
  engine::UpdateTabCaptions(engine);
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) {
    window.SetTabCaption(tab, QString::fromStdString(engine.grids.captions[tab]));
  }
  window.RefreshGrids();
  auto* view = window.Grid(0);
  ASSERT_EQ(view->model()->rowCount(), 1);
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("メッセージ"));
  EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("【エラー】REPORTフォルダがありません。"));
  EXPECT_EQ(view->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
            QStringLiteral("【エラー】REPORTフォルダがありません。"));
  EXPECT_EQ(window.TabCaption(0), QStringLiteral("ファイル構成: 1 (0) 件"));
  // The element-contents grid is read-only; the others may be edited.
  EXPECT_FALSE(window.Grid(2)->model()->flags(window.Grid(2)->model()->index(0, 0)) & Qt::ItemIsEditable);
}

// The message column of every result grid takes the rest of the grid's width and never cuts
// a message short; the tabs show their captions whole.
// The explanation box of an element finding names its id, the row of the catalogue that
// gives its texts; a row without one shows none.
TEST(VarnelWindowTest, TheExplanationNamesTheFindingsId) {
  App();
  engine::Engine engine;
  engine::InitResultGrids(engine.grids);
  engine::GridModel& elements = engine.grids[engine::kGridElements];
  elements.AddRow({"1", "PLAN\\PLAN.XML", "<施工計画書名称>", "x", "【エラー】文字数が多すぎます。", "説明の文"},
                  "PLAN\\PLAN.XML/3");
  elements.AddRow({"1", "PLAN\\PLAN.XML", "<施工計画書名称>", "y", "文", "説明の文"}, "");
  VarnelWindow window;
  std::array<engine::GridModel*, kResultTabCount> grids{};
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) grids[tab] = &engine.grids[tab];
  window.BindGrids(grids);
  window.RefreshGrids();
  for (const auto& [row, id] : {std::pair{0, QStringLiteral("指摘ID: PLAN\\PLAN.XML/3")}, std::pair{1, QString()}}) {
    window.Grid(2)->setCurrentIndex(window.Grid(2)->model()->index(row + 1, 5));
    QString shown = QStringLiteral("not shown");
    QTimer::singleShot(0, [&] {
      auto* box = window.findChild<QDialog*>("DlgMsgExp");
      shown = box->findChild<QLabel*>("LblFindingId")->text();
      box->accept();
    });
    auto* explain = window.findChild<QPushButton*>("Button1");
    explain->setEnabled(true);
    explain->click();
    EXPECT_EQ(shown, id) << row;
  }
}

TEST(VarnelWindowTest, MessagesAndCaptionsAreReadWhole) {
  App();
  engine::Engine engine;
  engine::InitResultGrids(engine.grids);
  const std::string normal = "【正常】正常に終了しました。";
  const std::string pdf = "【注意】PDFにしおりが設定されていない可能性があります。目視で確認してください。";
  engine.grids[engine::kGridFileStructure].SetCell(1, 0, normal);
  engine.grids[engine::kGridPdf].SetCell(1, 0, "REPORT02.PDF");
  engine.grids[engine::kGridPdf].SetCell(1, 1, pdf);
  // The other lists as a clean run leaves them: one column with the normal end.
  for (std::size_t tab : {1, 2, 4, 5}) engine.grids[tab].cells = {{"メッセージ"}, {normal}};
  VarnelWindow window;
  std::array<engine::GridModel*, kResultTabCount> grids{};
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) grids[tab] = &engine.grids[tab];
  window.BindGrids(grids);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.SetResultTabsVisible(true);
  const struct {
    std::size_t tab;
    int column;
    std::string text;
  } cases[] = {{0, 0, normal}, {1, 0, normal}, {2, 0, normal}, {3, 1, pdf}, {4, 0, normal}, {5, 0, normal}};
  for (const auto& c : cases) {
    window.SelectTab(c.tab);
    QApplication::processEvents();
    ResultGridView* grid = window.Grid(c.tab);
    const int textWidth = grid->fontMetrics().horizontalAdvance(QString::fromStdString(c.text));
    EXPECT_GT(grid->columnWidth(c.column), textWidth) << c.tab;
    int columns = 0;
    for (int col = 0; col < grid->model()->columnCount(); ++col) columns += grid->columnWidth(col);
    EXPECT_GE(columns, grid->viewport()->width() - 10) << c.tab;  // the rest of the width
  }

  auto* tabs = window.findChild<QTabWidget*>("PageControl3");
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) window.SetTabCaption(tab, QStringLiteral("XML要素内容: 1234 (567) 件"));
  QApplication::processEvents();
  QTabBar* bar = tabs->tabBar();
  EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
  for (int tab = 0; tab < bar->count(); ++tab) {
    EXPECT_GE(bar->tabRect(tab).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(tab))) << tab;
  }
}

// The six tabs of a design run fit the window at its first size, with no scroll arrows, in
// the window's font and in the Japanese font shipped with the programs alike; each caption
// is read whole.
TEST(VarnelWindowTest, TheTabsOfADesignRunFitTheWindow) {
  App();
  const int shipped = QFontDatabase::addApplicationFont(QStringLiteral(VARNEL_BIN_DIR "/fonts/ipag.ttf"));
  ASSERT_GE(shipped, 0);
  const QString shippedFamily = QFontDatabase::applicationFontFamilies(shipped).value(0);
  const QStringList captions = {QStringLiteral("ファイル構成: 12 (3) 件"), QStringLiteral("XML構成: 0 (0) 件"),
                                QStringLiteral("XML要素内容: 25 (10) 件"), QStringLiteral("PDF: 3 (1) 件"),
                                QStringLiteral("CAD: 0 (0) 件"),          QStringLiteral("測量図面: 0 (0) 件")};
  for (const QString& family : {QString(), shippedFamily}) {
    VarnelWindow window;
    if (!family.isEmpty()) {
      QFont font(family);
      font.setPixelSize(12);
      window.setFont(font);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.SetResultTabsVisible(true);
    for (std::size_t tab = 0; tab < kResultTabCount; ++tab) {
      window.SetTabShown(tab, true);
      window.SetTabCaption(tab, captions[static_cast<int>(tab)]);
    }
    QApplication::processEvents();
    EXPECT_EQ(window.width(), 792);
    QTabBar* bar = window.findChild<QTabWidget*>("PageControl3")->tabBar();
    // The style draws a caption inside the tab less its space beside the caption.
    const int beside = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int tab = 0; tab < bar->count(); ++tab) {
      EXPECT_GE(bar->tabRect(tab).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(tab)) + beside)
          << family.toStdString() << " " << tab;
      EXPECT_LE(bar->tabRect(tab).right(), bar->width()) << family.toStdString() << " " << tab;
    }
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
      EXPECT_FALSE(arrow->isVisible()) << family.toStdString();
    }
  }
}

// Registration mode has no "開く": its toolbar button and menu item are hidden; the
// interactive mode hides "登録" instead.
TEST(VarnelWindowTest, EachModeShowsItsButtons) {
  App();
  const struct {
    RunMode mode;
    bool open, post;
  } kCases[] = {{RunMode::Interactive, true, false}, {RunMode::Registration, false, true}};
  for (const auto& c : kCases) {
    VarnelWindow window;
    window.SetUpMode(c.mode);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.findChild<QToolButton*>("ToolButton1")->isVisible(), c.open) << static_cast<int>(c.mode);
    EXPECT_EQ(window.findChild<QAction*>("Open1")->isVisible(), c.open) << static_cast<int>(c.mode);
    EXPECT_EQ(window.findChild<QToolButton*>("ToolButton5")->isVisible(), c.post) << static_cast<int>(c.mode);
    EXPECT_EQ(window.findChild<QAction*>("Post1")->isVisible(), c.post) << static_cast<int>(c.mode);
  }
}

// The job line: each caption beside its value, the values in boxes of their own, the code
// pair well apart from the name pair.
TEST(VarnelWindowTest, TheJobLineKeepsItsFieldsApart) {
  App();
  VarnelWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.ShowJob(QStringLiteral("工事番号"), QStringLiteral("0001"), QStringLiteral("工事名称"),
                 QStringLiteral("千代田地区護岸工事"));
  QApplication::processEvents();
  const auto at = [&](const char* name) { return window.findChild<QLabel*>(name); };
  for (const char* name : {"PanelCode", "PanelPName"}) {
    EXPECT_NE(at(name)->frameShape(), QFrame::NoFrame) << name;
    EXPECT_GE(at(name)->width(), at(name)->fontMetrics().horizontalAdvance(at(name)->text())) << name;
  }
  const auto gap = [&](const char* left, const char* right) {
    return at(right)->geometry().left() - at(left)->geometry().right();
  };
  // Right under the toolbar, also while the result tabs are still hidden.
  EXPECT_LE(at("LblCode")->mapTo(&window, QPoint(0, 0)).y(), 150);
  EXPECT_GE(gap("LblCode", "PanelCode"), 4);
  EXPECT_GE(gap("PanelCode", "LblPName"), 16);
  EXPECT_GE(gap("LblPName", "PanelPName"), 4);
}

TEST(VarnelWindowTest, ProgressDialogTakesCopyDataByItsCaption) {
  App();
  std::string limit = "20";
  ProgressStatusDialog dialog(ProgressRunLink{[&] { return limit; }, [&](const std::string& l) { limit = l; }, [] {},
                                              [] { return false; }, [](const std::string&) {}});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("処理状況"));
  const auto window = platform::FindWindowByCaption("TDlgCopy", "処理状況");
  ASSERT_NE(window, 0u);
  const std::string text = "チェック中,PHOTO\\PHOTO.XML,,0,57";
  platform::SendCopyData(window, kProgressCopyDataId, text.c_str(), text.size() + 1);
  EXPECT_EQ(dialog.Model().Lines().barMaximum, 57);
  // The dialog shows the plug-ins' texts at its repaint rate: a text then stands for the
  // steps since the one before, and the bar counts them all.
  const platform::TextShowing showing = platform::TextShowingOf(window);
  EXPECT_TRUE(showing.shown);
  EXPECT_GT(showing.interval.count(), 0);
  const std::string steps = "チェック中,PHOTO\\PHOTO.XML,写真ファイル名,12,57";
  platform::SendCopyData(window, kProgressCopyDataId, steps.c_str(), steps.size() + 1);
  EXPECT_EQ(dialog.Model().Lines().barPosition, 12);
  EXPECT_EQ(dialog.Model().Lines().line3, "写真ファイル名");
  dialog.show();
  dialog.show();
  EXPECT_TRUE(dialog.Blinking());
  dialog.hide();
  EXPECT_FALSE(dialog.Blinking());
}

}  // namespace
}  // namespace varnel::mainwin
