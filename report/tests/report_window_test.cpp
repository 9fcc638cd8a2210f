// The report window of an interactive report program: it stays until the user closes it.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "modal_robot.h"
#include "report/holders.h"
#include "rpt0.h"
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

QWidget* ReportWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "Rpt0" && window->isVisible()) return window;
  }
  return nullptr;
}

// "ファイル出力" writes the file and says so; the window is still there afterwards, and only
// "閉じる" ends the program.
TEST(ReportWindowTest, StaysOpenAfterTheFileOutputUntilClosed) {
  App();
  testing::TempFolder dir;
  ReportState state;
  state.args = ParseOstripArgs({"21.0.0", "C"});
  state.holders = MakeDesignedHolders();
  state.workFolder = dir.path() / "work";
  fs::create_directories(state.workFolder);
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
      QWidget* window = ReportWindow();
      shownAfterOutput = window != nullptr;
      QWidget* target = window ? window : QApplication::topLevelWidgets().value(0);
      if (window) varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button3"));
      else if (auto* dialog = qobject_cast<QDialog*>(target)) dialog->reject();
    });
  });
  bool withoutTitleButtons = false;
  QTimer::singleShot(0, [&] {
    QWidget* window = ReportWindow();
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
  ReportState state;
  state.args = ParseOstripArgs({"21.0.0", "C"});
  state.holders = MakeDesignedHolders();
  state.holders.totalsCarried = false;
  state.workFolder = dir.path();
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
      if (QWidget* window = ReportWindow()) varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button3"));
    });
  });
  QTimer::singleShot(0, [] {
    if (QWidget* window = ReportWindow()) varnel::testing::ModalRobot::Click(window->findChild<QPushButton*>("Button4"));
  });
  RunReportWindow(state);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(totalsEnabled);
  EXPECT_FALSE(totalsTicked);
  EXPECT_TRUE(messagesTicked);
  EXPECT_TRUE(robot.unexpected.empty());
}

}  // namespace
}  // namespace varnel::report
