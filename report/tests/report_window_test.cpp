// The report window of an interactive report program: it stays until the user closes it.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

#include "modal_robot.h"
#include "gui_common/print_dialogs.h"
#include "report/holders.h"
#include "visual_check_dialog.h"
#include "multi_line_grid.h"
#include "print_wait_window.h"
#include "report_window.h"
#include "temp_folder.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

QApplication& App() {
  static int argc = 1;
  static char name[] = "report_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Counts the times a window is shown.
class ShowCounter : public QObject {
 public:
  ShowCounter(int* count, QObject* parent) : QObject(parent), count_(count) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++*count_;
    return false;
  }

 private:
  int* count_;
};

QWidget* ShownReportWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "Rpt0" && window->isVisible()) return window;
  }
  return nullptr;
}

// The system's printers as a test has them, for as long as it lives.
class PrintersOfTheTest {
 public:
  explicit PrintersOfTheTest(std::vector<std::string> names) {
    gui::SetSystemPrintersForTests([names] { return gui::SystemPrinterList{names, names.empty() ? "" : names.front()}; });
  }
  ~PrintersOfTheTest() { gui::SetSystemPrintersForTests({}); }
  PrintersOfTheTest(const PrintersOfTheTest&) = delete;
  PrintersOfTheTest& operator=(const PrintersOfTheTest&) = delete;
};

// The interactive report program of a construction-works run whose work folder is work.
ReportState Interactive(const fs::path& work) {
  ReportState state;
  state.args = ParseOstripArgs({"21.0.0", "C"});
  state.holders = MakeDesignedHolders();
  state.workFolder = work;
  fs::create_directories(work);
  return state;
}

// "ファイル出力" writes the file and says so; the window is still there afterwards, and only
// "閉じる" ends the program.
TEST(ReportWindowTest, StaysOpenAfterTheFileOutputUntilClosed) {
  App();
  testing::TempFolder dir;
  ReportState state = Interactive(dir.path() / "work");
  const fs::path output = dir.path() / "OutPut.csv";

  varnel::testing::ModalRobot robot;
  robot.On("DlgPrintSelect", [](QWidget* dialog) { varnel::testing::ModalRobot::Click(dialog->findChild<QPushButton*>("OKBtn")); });
  robot.On("QFileDialog", [&](QWidget* modal) {
    auto* save = static_cast<QFileDialog*>(modal);
    // Chosen and accepted in one step, after whatever the dialog still has queued from its
    // showing: a directory it settles on later would otherwise take the file elsewhere.
    const QString path = QString::fromStdString(output.string());
    QMetaObject::invokeMethod(
        save,
        [save, path] {
          save->selectFile(path);
          static_cast<QDialog*>(save)->accept();
        },
        Qt::QueuedConnection);
  });
  std::vector<QString> boxes;
  bool shownAfterOutput = false;
  robot.On("QMessageBox", [&](QWidget* box) {
    boxes.push_back(static_cast<QMessageBox*>(box)->text());
    QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
    // Once the box has gone: the window must still be up, then the user closes it.
    QTimer::singleShot(300, [&] {
      QWidget* window = ShownReportWindow();
      shownAfterOutput = window != nullptr;
      QWidget* target = window ? window : QApplication::topLevelWidgets().value(0);
      if (window) varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button3"));
      else if (auto* dialog = qobject_cast<QDialog*>(target)) dialog->reject();
    });
  });
  bool withoutTitleButtons = false;
  QTimer::singleShot(0, [&] {
    QWidget* window = ShownReportWindow();
    if (window == nullptr) return;
    withoutTitleButtons = window->property("varnelWithoutTitleButtons").toBool();
    varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button4"));
  });
  RunReportWindow(state);  // returns when the window is closed

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], QStringLiteral("出力が終わりました"));
  EXPECT_TRUE(fs::is_regular_file(output));
  EXPECT_TRUE(shownAfterOutput);
  EXPECT_TRUE(withoutTitleButtons);
  EXPECT_TRUE(robot.unexpected.empty());
}

// A stopped run's snapshot has no totals view: the report window's content choice offers
// the messages only, as the main program's does.
TEST(ReportWindowTest, AStoppedRunOffersNoTotals) {
  App();
  testing::TempFolder dir;
  ReportState state = Interactive(dir.path());
  state.holders.totalsCarried = false;
  varnel::testing::ModalRobot robot;
  bool seen = false, totalsEnabled = true, totalsTicked = true, messagesTicked = false;
  robot.On("DlgPrintSelect", [&](QWidget* dialog) {
    seen = true;
    const auto* totals = dialog->findChild<QCheckBox*>("CheckBox2");
    totalsEnabled = totals->isEnabled();
    totalsTicked = totals->isChecked();
    messagesTicked = dialog->findChild<QCheckBox*>("CheckBox1")->isChecked();
    varnel::testing::ModalRobot::Click(dialog->findChild<QPushButton*>("CancelBtn"));
    QTimer::singleShot(200, [] {
      if (QWidget* window = ShownReportWindow()) varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button3"));
    });
  });
  QTimer::singleShot(0, [] {
    if (QWidget* window = ShownReportWindow()) varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button4"));
  });
  RunReportWindow(state);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(totalsEnabled);
  EXPECT_FALSE(totalsTicked);
  EXPECT_TRUE(messagesTicked);
  EXPECT_TRUE(robot.unexpected.empty());
}

// The visual-check grid is the multi-line grid: a long value wraps and makes its row taller,
// cells are not edited, a click in the check column ticks a row and Space ticks the rows
// selected there.
// The visual-check window and the waiting window have no system menu and no buttons in
// their title and keep their size (a fixed single border).
TEST(ReportWindowTest, TheVisualCheckAndWaitingWindowsHaveFixedFramesWithoutButtons) {
  App();
  testing::TempFolder dir;
  ReportState state = Interactive(dir.path());
  VisualCheckDialog visualCheck(state, [](int) {});
  PrintWaitWindow wait;
  for (QWidget* window : {static_cast<QWidget*>(&visualCheck), static_cast<QWidget*>(&wait)}) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const Qt::WindowFlags flags = window->windowFlags();
    for (const Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                        Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
      EXPECT_FALSE(flags.testFlag(button)) << window->objectName().toStdString() << " " << button;
    }
    EXPECT_TRUE(window->property("varnelWithoutTitleButtons").toBool()) << window->objectName().toStdString();
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << window->objectName().toStdString();
    window->hide();
  }
}

TEST(ReportWindowTest, TheVisualCheckGridWrapsAndTicksByClickAndSpace) {
  App();
  testing::TempFolder dir;
  std::string content;
  for (int i = 0; i < 60; ++i) content += "護岸の築造 ";
  dir.Write("CD/INDEX_C.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<constdata><工事内容>" + content +
                                  "</工事内容></constdata>");
  ReportState state = Interactive(dir.path());
  VisualCheckDialog window(state, [](int) {});
  window.show();
  auto* grid = qobject_cast<MultiLineGrid*>(window.findChild<QTableWidget*>("StringGrid1"));
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->WordWrap());
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  int row = -1;
  for (int r = 0; r < grid->rowCount(); ++r) {
    if (grid->item(r, 0)->text() == QStringLiteral("工事内容")) row = r;
  }
  ASSERT_GE(row, 0);
  EXPECT_GT(grid->rowHeight(row), 2 * grid->rowHeight(0));

  const auto ticked = [&](int row) { return grid->item(row, 2)->data(Qt::CheckStateRole).toInt() == Qt::Checked; };
  const QRect cell = grid->visualRect(grid->model()->index(1, 2));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_TRUE(ticked(1));
  grid->clearSelection();
  grid->setRangeSelected(QTableWidgetSelectionRange(2, 2, 6, 2), true);
  QTest::keyClick(grid, Qt::Key_Space);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(ticked(r), r >= 1 && r <= 6) << r;
}

// The user confirms every value by eye, so every line of each can be brought into view: a
// value taller than the grid scrolls until its last line shows, also when tall rows follow
// it, a long text without blanks wraps instead of being cut, and a row grows again when its
// column is made narrower.
TEST(ReportWindowTest, EveryValueOfTheVisualCheckCanBeSeenWhole) {
  App();
  testing::TempFolder dir;
  std::string lines, addresses;
  for (int i = 1; i <= 40; ++i) lines += (i > 1 ? "\r\n" : "") + ("第" + std::to_string(i) + "行　護岸の築造");
  for (int i = 1; i <= 120; ++i) addresses += "<住所>東京都千代田区丸の内" + std::to_string(i) + "丁目地先から大手町地先まで</住所>";
  std::string unbroken;
  for (int k = 0; k < 18; ++k) unbroken += std::string(1, static_cast<char>('A' + k)) + "123456789";
  unbroken += "ZZ";  // 182 characters without a blank
  dir.Write("CD/INDEX_C.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<constdata><工事名称>" + unbroken +
                                  "</工事名称>" + addresses + "<工事内容>" + lines + "</工事内容></constdata>");
  ReportState state = Interactive(dir.path());
  VisualCheckDialog window(state, [](int) {});
  window.show();
  QApplication::processEvents();
  auto* grid = window.findChild<QTableWidget*>("StringGrid1");
  ASSERT_NE(grid, nullptr);
  const auto rowOf = [&](const QString& label) {
    for (int r = 0; r < grid->rowCount(); ++r) {
      if (grid->item(r, 0)->text() == label) return r;
    }
    return -1;
  };
  const int line = grid->fontMetrics().lineSpacing();
  for (const QString& label : {QStringLiteral("住所"), QStringLiteral("工事内容")}) {
    const int row = rowOf(label);
    ASSERT_GE(row, 0);
    EXPECT_GT(grid->rowHeight(row), grid->viewport()->height()) << label.toStdString();
    // The 40 lines of the content take 40 lines, CR LF a single break.
    if (label == QStringLiteral("工事内容")) {
      EXPECT_LE(grid->rowHeight(row), 41 * line);
    }
    QScrollBar* bar = grid->verticalScrollBar();
    bool lastLineShown = false;
    for (int value = bar->minimum(); value <= bar->maximum() && !lastLineShown; ++value) {
      bar->setValue(value);
      const QRect cell = grid->visualRect(grid->model()->index(row, 1));
      lastLineShown = cell.bottom() - line >= 0 && cell.bottom() <= grid->viewport()->height();
    }
    EXPECT_TRUE(lastLineShown) << label.toStdString();
  }

  const int name = rowOf(QStringLiteral("工事名称"));
  ASSERT_GE(name, 0);
  const int wide = grid->columnWidth(1);
  const int needed = grid->fontMetrics().horizontalAdvance(QString::fromStdString(unbroken)) / wide + 1;
  EXPECT_GE(grid->rowHeight(name), needed * line);
  const int before = grid->rowHeight(name);
  grid->setColumnWidth(1, wide / 3);
  QApplication::processEvents();
  EXPECT_GE(grid->rowHeight(name), 2 * before);
}

// "印刷" needs a printer, in the report window and in the visual-check window alike: without
// one neither offers it (the previews stay), so that no print request ends in nothing.
TEST(ReportWindowTest, PrintIsOfferedOnlyWithAPrinter) {
  App();
  testing::TempFolder dir;
  ReportState state = Interactive(dir.path());
  const struct {
    std::vector<std::string> printers;
    bool printable;
  } kCases[] = {{{}, false}, {{"事務所プリンタ"}, true}};
  for (const auto& c : kCases) {
    const PrintersOfTheTest printers(c.printers);
    ReportWindow window(state);
    window.show();
    QApplication::processEvents();
    auto* check = window.findChild<QDialog*>("FrmVisuallyChk");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(window.findChild<QPushButton*>("Button1")->isEnabled(), c.printable) << c.printers.size();
    EXPECT_EQ(check->findChild<QPushButton*>("Button2")->isEnabled(), c.printable) << c.printers.size();
    EXPECT_TRUE(window.findChild<QPushButton*>("Button2")->isEnabled());
    EXPECT_TRUE(check->findChild<QPushButton*>("Button1")->isEnabled());
    window.hide();
  }
}

// Notes whether the waiting window is up each time the preview opens or the box closes.
class WaitWatch : public QObject {
 public:
  std::vector<std::pair<QString, bool>> seen;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    const QString name = watched->objectName().isEmpty() ? watched->metaObject()->className() : watched->objectName();
    const bool preview = name == "PrintPreview" && event->type() == QEvent::Show;
    const bool box = name == "QMessageBox" && event->type() == QEvent::Hide;
    if (preview || box) {
      QWidget* report = ShownReportWindow();
      QWidget* wait = report ? report->findChild<QWidget*>("RptWait") : nullptr;
      seen.emplace_back(name, wait != nullptr && wait->isVisible());
    }
    return false;
  }
};

// While the pages are built the waiting window shows its text, and it stays, drawn again,
// after the notice of a report the page limit cut has been answered, until the preview that
// draws the pages as it opens is on the screen.
TEST(ReportWindowTest, TheWaitingWindowStaysUntilThePreviewIsShown) {
  App();
  testing::TempFolder dir;
  ReportState state = Interactive(dir.path());
  // Far more pages than the limit of a program folder without the main program (50).
  auto& messages = state.holders.frmMain.Find("SGridMsg")->cells;
  messages = {{"メッセージ"}};
  for (int i = 0; i < 60 * 26; ++i) messages.push_back({"【エラー】REPORTフォルダがありません。"});

  varnel::testing::ModalRobot robot;
  bool waitAtNotice = false, waitAtPreview = true;
  int inkAtNotice = 0;
  const auto wait = [] {
    QWidget* report = ShownReportWindow();
    return report ? report->findChild<QWidget*>("RptWait") : nullptr;
  };
  robot.On("DlgPrintSelect", [](QWidget* dialog) {
    varnel::testing::ModalRobot::Click(dialog->findChild<QPushButton*>("OKBtn"));
  });
  robot.On("QMessageBox", [&](QWidget* box) {
    QWidget* w = wait();
    waitAtNotice = w != nullptr && w->isVisible();
    if (waitAtNotice) {
      // What the screen holds of the window: its text in dark ink.
      const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
      for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) inkAtNotice += qGray(shot.pixel(x, y)) < 96;
      }
    }
    QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
  });
  robot.On("PrintPreview", [&](QWidget* dialog) {
    waitAtPreview = wait() != nullptr && wait()->isVisible();
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    QTimer::singleShot(200, [] {
      if (QWidget* report = ShownReportWindow()) varnel::testing::ModalRobot::Click(report->findChild<QPushButton*>("Button3"));
    });
  });
  QTimer::singleShot(0, [] {
    if (QWidget* report = ShownReportWindow()) varnel::testing::ModalRobot::Click(report->findChild<QPushButton*>("Button2"));
  });
  WaitWatch watch;
  qApp->installEventFilter(&watch);
  RunReportWindow(state);
  qApp->removeEventFilter(&watch);

  EXPECT_EQ(robot.met, (std::vector<QString>{"DlgPrintSelect", "QMessageBox", "PrintPreview"}));
  EXPECT_EQ(watch.seen, (std::vector<std::pair<QString, bool>>{{"QMessageBox", true}, {"PrintPreview", true}}));
  EXPECT_TRUE(waitAtNotice);
  EXPECT_GT(inkAtNotice, 50);
  EXPECT_FALSE(waitAtPreview);
  EXPECT_TRUE(robot.unexpected.empty());
}

// What the visual-check window opens (the content choice, the print question, the printer
// choice, the preview) comes above it, as a window of its own that has the keyboard, and the
// waiting window shows while the pages are built and is gone before the preview.
TEST(ReportWindowTest, WhatTheVisualCheckOpensComesToTheFront) {
  App();
  const PrintersOfTheTest printers({"事務所プリンタ"});
  testing::TempFolder dir;
  dir.Write("CD/INDEX_C.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE constdata SYSTEM \"INDE_C05.DTD\">"
                               "<constdata><工事名称>護岸工事</工事名称><工事内容>" + std::string(200, 'x') +
                               "</工事内容></constdata>");
  ReportState state = Interactive(dir.path());

  varnel::testing::ModalRobot robot;
  QPointer<QWidget> check;
  struct Opened {
    QString name;
    bool active, aboveTheCheck, focused, waitShown;
  };
  std::vector<Opened> opened;
  int waitShows = 0;
  const auto waiting = [] {
    QWidget* wait = ShownReportWindow() ? ShownReportWindow()->findChild<QWidget*>("RptWait") : nullptr;
    return wait != nullptr && wait->isVisible();
  };
  const auto note = [&](QWidget* modal) {
    QWindow* parent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
    opened.push_back({modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                    : modal->objectName(),
                      QApplication::activeWindow() == modal, check && parent == check->windowHandle(),
                      QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == modal,
                      waiting()});
  };
  int visits = 0;
  robot.On("FrmVisuallyChk", [&](QWidget* window) {
    check = window;
    if (auto* wait = ShownReportWindow()->findChild<QWidget*>("RptWait"); wait && visits == 0) {
      wait->installEventFilter(new ShowCounter(&waitShows, wait));
    }
    switch (visits++) {
      case 0: {  // staff and every tick, then the preview
        window->findChild<QLineEdit*>("EditStaff")->setText(QStringLiteral("山田"));
        auto* grid = window->findChild<QTableWidget*>("StringGrid1");
        static_cast<VisualCheckDialog*>(window)->ToggleRows(1, grid->rowCount());
        varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button1"));
        break;
      }
      case 1:  // then the print
        varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button2"));
        break;
      default:
        varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button3"));
        QTimer::singleShot(200, [] {
          if (QWidget* report = ShownReportWindow()) varnel::testing::ModalRobot::Click(report->findChild<QPushButton*>("Button3"));
        });
    }
  });
  robot.On("DlgPrintSelect", [&](QWidget* dialog) {
    note(dialog);
    varnel::testing::ModalRobot::Click(dialog->findChild<QPushButton*>("OKBtn"));
  });
  robot.On("PrintPreview", [&](QWidget* dialog) {
    note(dialog);
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  });
  robot.On("QMessageBox", [&](QWidget* box) {
    note(box);
    varnel::testing::ModalRobot::Click(static_cast<QMessageBox*>(box)->button(QMessageBox::Yes));
  });
  robot.On("DlgPrinterSelect", [&](QWidget* dialog) {
    note(dialog);
    varnel::testing::ModalRobot::Click(dialog->findChild<QPushButton*>("CancelBtn"));
  });
  QTimer::singleShot(0, [] {
    if (QWidget* window = ShownReportWindow()) varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button5"));
  });
  RunReportWindow(state);

  ASSERT_EQ(opened.size(), 4u) << QStringList(robot.met.begin(), robot.met.end()).join(' ').toStdString();
  const QString kOrder[] = {"DlgPrintSelect", "PrintPreview", "QMessageBox", "DlgPrinterSelect"};
  for (std::size_t i = 0; i < opened.size(); ++i) {
    const Opened& o = opened[i];
    EXPECT_EQ(o.name, kOrder[i]);
    EXPECT_TRUE(o.active) << o.name.toStdString();
    EXPECT_TRUE(o.aboveTheCheck) << o.name.toStdString();
    EXPECT_TRUE(o.focused) << o.name.toStdString();
    EXPECT_FALSE(o.waitShown) << o.name.toStdString();
  }
  EXPECT_EQ(waitShows, 1);
  EXPECT_TRUE(robot.unexpected.empty()) << robot.unexpected.front().toStdString();
}

}  // namespace
}  // namespace varnel::report

