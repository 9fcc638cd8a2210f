// The program's windows around a run: the dialogs it creates, the print choice reset per
// run, the settings' limit and the selection handed to the engine.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "desktop_program.h"
#include "progress_status_dialog.h"
#include "location_map_window.h"
#include "varnel_window.h"
#include "modal_robot.h"
#include "program_folder.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "varnel_app.h"

#if defined(__SANITIZE_ADDRESS__)
// The location map's web engine deletes some of its own objects through a base of another
// size; its leaks and fontconfig's are suppressed in cmake/lsan.supp.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;

void EnsureApp() {
  static int argc = 1;
  static char name[] = "mainwin_gui_tests";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

class VarnelAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("varnel-app-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_ / "temp");
    fs::permissions(root_ / "temp", fs::perms::owner_all, fs::perm_options::replace);
    setenv("VARNEL_TEMP", (root_ / "temp").c_str(), 1);
    // Any box would block a test: count them instead.
    platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return box.defaultResult;
    });
  }
  void TearDown() override {
    platform::SetMessageBoxHook({});
    unsetenv("VARNEL_TEMP");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
  std::vector<std::string> boxes_;
};

TEST_F(VarnelAppTest, CreatesTheDialogsAndResetsThePrintChoicePerRun) {
  VarnelApp program({}, fs::path(VARNEL_BIN_DIR));
  program.Start(false);
  VarnelWindow* main = program.MainWindow();
  for (const char* name : {"FrmKankyo", "FrmCheckSel", "DlgVer", "FrmYouryo", "FrmSelectDrive", "DlgCopy",
                           "DlgPrinterSelect", "FrmSyukei", "DlgPrintSelect"}) {
    EXPECT_NE(main->findChild<QWidget*>(name), nullptr) << name;
  }
  // The dialogs made without title-bar buttons.
  for (const char* name : {"FrmCheckSel", "FrmYouryo", "FrmSelectDrive", "DlgCopy"}) {
    EXPECT_TRUE(main->findChild<QWidget*>(name)->property("varnelWithoutTitleButtons").toBool()) << name;
  }
  // The shipped settings: a limit of 20 findings.
  EXPECT_EQ(program.ArgumentsOfNextRun().findingsLimit, "20");

  auto* print = main->findChild<QWidget*>("DlgPrintSelect");
  auto* box1 = print->findChild<QCheckBox*>("CheckBox1");
  auto* box2 = print->findChild<QCheckBox*>("CheckBox2");
  box1->setChecked(false);
  box2->setChecked(true);
  box2->setEnabled(false);
  program.RunStarting();
  EXPECT_TRUE(box1->isChecked());
  EXPECT_FALSE(box2->isChecked());
  EXPECT_TRUE(box2->isEnabled());
  EXPECT_TRUE(boxes_.empty());

  // The engine's progress steps move the dialog's bar on.
  engine::UserInterface& ui = program.Engine().Ui();
  ui.SetProgress("チェック中", "PDFチェック中", "", 0, 4);
  ui.SetProgress("チェック中", "PDFチェック中", "A.PDF", 1, 4);
  ui.SetProgress("チェック中", "PDFチェック中", "B.PDF", 1, 4);
  const ProgressLines& lines = program.ProgressDialog()->Model().Lines();
  EXPECT_EQ(lines.barMaximum, 4);
  EXPECT_EQ(lines.barPosition, 2);
  EXPECT_EQ(lines.line3, "B.PDF");
}

// A temporary folder others may read stops the desktop program before any window: a box
// says why, and the program ends.
TEST_F(VarnelAppTest, UnusableTempFolderIsToldInABoxAndEndsTheProgram) {
  fs::permissions(root_ / "temp", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  testing::ModalRobot robot;
  std::vector<QString> boxes;
  robot.On("QMessageBox", [&](QWidget* box) {
    boxes.push_back(static_cast<QMessageBox*>(box)->text());
    QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
  });
  EXPECT_EQ(RunDesktopWindows({}), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("一時フォルダ「"))) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("」を使用できません。他のユーザーがアクセスできる設定になっています。")))
      << boxes[0].toStdString();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
  }
}

using testing::PrivateProgramFolder;

// A user checks the two media of the design sample interactively: the medium dialog of
// each medium, the folder choice, then the standards-used and totals windows.
TEST_F(VarnelAppTest, InteractiveRunOfTwoMediaToTheTotals) {
  const fs::path samples = fs::path(VARNEL_SOURCE_DIR) / "samples" / "design";
  VarnelApp program({}, PrivateProgramFolder(root_));
  program.Start(false);
  VarnelWindow* main = program.MainWindow();

  testing::ModalRobot robot;
  std::vector<bool> mediumDialogUsable;
  std::vector<QString> mediumPrompts;
  robot.On("FrmSelectDrive", [&](QWidget* dialog) {
    auto* browse = dialog->findChild<QPushButton*>("BitBtn3");
    mediumDialogUsable.push_back(dialog->isEnabled() && browse->isEnabled());
    mediumPrompts.push_back(dialog->findChild<QPlainTextEdit*>("Memo1")->toPlainText());
    if (!dialog->isEnabled()) {
      static_cast<QDialog*>(dialog)->reject();  // nobody could: the run stops here
      return;
    }
    testing::ModalRobot::Click(browse);
  });
  // The user types the path of the asked medium's INDEX_D.XML (the prompt of a later medium
  // starts with its number), as the list of a folder just opened may not be there yet.
  robot.On("QFileDialog", [&](QWidget* modal) {
    const int asked = std::max(1, mediumPrompts.back().section(QStringLiteral("枚目"), 0, 0).toInt());
    const fs::path index = samples / std::to_string(asked) / "INDEX_D.XML";
    modal->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(index.string()));
    QMetaObject::invokeMethod(static_cast<QDialog*>(modal), &QDialog::accept, Qt::QueuedConnection);
  });
  robot.On("FrmCheckSel", [](QWidget* dialog) { testing::ModalRobot::Click(dialog->findChild<QPushButton*>("Button1")); });
  robot.On("FrmYouryo", [](QWidget* dialog) { testing::ModalRobot::Click(dialog->findChild<QPushButton*>("Button1")); });
  // The totals window's OK shows the location map, which only its OK closes: the user clicks
  // it once the page is there (or after a while without one).
  QTimer mapReader;
  QElapsedTimer mapShown;
  QObject::connect(&mapReader, &QTimer::timeout, [&] {
    auto* map = main->findChild<map::LocationMapWindow*>("FrmLocation");
    if (map == nullptr || !map->isVisible()) return;
    if (map->PageLoaded() || mapShown.elapsed() > 20000) testing::ModalRobot::Click(map->findChild<QPushButton*>("Button1"));
  });
  robot.On("FrmLocation", [&](QWidget*) {
    mapShown.start();
    mapReader.start(100);
  });
  QStringList totalsFirstRows;
  robot.On("FrmSyukei", [&](QWidget* dialog) {
    for (const char* name : {"SGrid1", "SGrid2"}) {
      auto* grid = dialog->findChild<QTableWidget*>(name);
      const bool shown = grid->rowCount() > 0 && !grid->isRowHidden(0);
      totalsFirstRows << (shown ? grid->item(0, 0)->text() + "|" + grid->item(0, 1)->text() : QStringLiteral("(hidden)"));
    }
    testing::ModalRobot::Click(dialog->findChild<QPushButton*>("Button1"));
  });

  // The run ends with the totals window; a stopped run shows it never.
  const auto metTotals = [&] { return std::find(robot.met.begin(), robot.met.end(), "FrmSyukei") != robot.met.end(); };
  const bool ended = testing::ModalRobot::RunUntil([&] { return metTotals() && !QApplication::activeModalWidget(); });
  const auto trace = [&] {
    return "windows met: " + QStringList(robot.met.begin(), robot.met.end()).join(' ').toStdString() +
           "; medium prompts: " + QStringList(mediumPrompts.begin(), mediumPrompts.end()).join(" / ").toStdString() +
           "; boxes: " + ::testing::PrintToString(boxes_) + "; " + ::testing::PrintToString(program.Engine().grids[1].cells);
  };
  ASSERT_TRUE(ended) << "the run did not end; " << trace();

  // Both media were asked for in a dialog the user could work, then medium 1 once more for
  // the PDF inspection of its reports (the last medium is the one in the drive).
  EXPECT_EQ(mediumDialogUsable, (std::vector<bool>{true, true, true})) << trace();
  ASSERT_EQ(mediumPrompts.size(), 3u) << trace();
  const QString rest = QStringLiteral("枚目のメディアをドライブに挿入してOKボタンをクリックするか、参照ボタンを使用してINDEXファイルを選択してください。");
  EXPECT_EQ(mediumPrompts[1], "2" + rest);
  EXPECT_EQ(mediumPrompts[2], "1" + rest);
  EXPECT_TRUE(main->ControlsEnabled());
  EXPECT_TRUE(main->findChild<QTabWidget*>("PageControl3")->isVisible());

  // The totals window shows its first rows: the report's management file and folder.
  EXPECT_EQ(totalsFirstRows, (QStringList{QStringLiteral("報告書管理ファイル(REPORT\\REPORT.XML)|○"),
                                          QStringLiteral("報告書フォルダ(REPORT)|4")}));

  // OK in the standards-used window put the job on the main window.
  const std::pair<const char*, QString> job[] = {{"LblCode", QStringLiteral("設計書コード")},
                                                 {"PanelCode", QString()},
                                                 {"LblPName", QStringLiteral("業 務 名 称 ")},
                                                 {"PanelPName", QStringLiteral("千代田地区護岸設計業務")}};
  for (const auto& [name, text] : job) {
    auto* label = main->findChild<QLabel*>(name);
    EXPECT_TRUE(label->isVisible()) << name;
    EXPECT_EQ(label->text(), text) << name;
  }
  EXPECT_TRUE(robot.unexpected.empty()) << robot.unexpected.front().toStdString();
}

// After a completed run the hand-over carries the totals view; after a run that was stopped
// it carries none (what the view holds is the earlier run's), and the content choice offers
// the messages only.
TEST_F(VarnelAppTest, AStoppedRunHandsOverNoTotalsOfTheRunBefore) {
  const fs::path folder = PrivateProgramFolder(root_);
  fs::remove(folder / "Ostrip");  // the report program is not started: its start fails in a box
  VarnelApp program({}, folder);
  program.Start(false);
  VarnelWindow* main = program.MainWindow();
  testing::ModalRobot robot;
  robot.On("FrmSelectDrive", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  robot.On("FrmYouryo", [](QWidget* dialog) { testing::ModalRobot::Click(dialog->findChild<QPushButton*>("Button1")); });
  robot.On("FrmSyukei", [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
  ASSERT_TRUE(testing::ModalRobot::RunUntil([&] { return !robot.met.empty() && !QApplication::activeModalWidget(); }));
  program.Engine().state.CheckKind = "C";
  const fs::path snapshot = root_ / "temp" / "ChkData";
  const auto totalsFiles = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(snapshot)) n += e.path().filename().string().starts_with("FrmSyukei.");
    return n;
  };

  // Run A completed: its summary views were shown.
  program.RunStarting();
  program.ShowSummaryViews();
  main->onHandOverReport();
  EXPECT_EQ(totalsFiles(), 17);

  // Run B was stopped: the engine unticks and disables the totals choice.
  program.RunStarting();
  program.Engine().Ui().SetTotalsPrintChoice(false, false);
  main->onHandOverReport();
  EXPECT_EQ(totalsFiles(), 0);
  EXPECT_TRUE(fs::is_regular_file(snapshot / "FrmMain.SGridMsg.tsv"));
  auto* print = main->findChild<QWidget*>("DlgPrintSelect");
  EXPECT_FALSE(print->findChild<QCheckBox*>("CheckBox2")->isEnabled());
  EXPECT_FALSE(print->findChild<QCheckBox*>("CheckBox2")->isChecked());
  EXPECT_EQ(boxes_, (std::vector<std::string>(2, "レポートEXEの起動に失敗しました。")));
}

TEST_F(VarnelAppTest, TotalsOkShowsTheLocationMapWhoseOkWritesMapBmp) {
  VarnelApp program({}, fs::path(VARNEL_BIN_DIR));
  program.Start(false);
  VarnelWindow* main = program.MainWindow();
  // The start asks for a medium: decline, as one who looks again at the last results.
  QTimer decline;
  QObject::connect(&decline, &QTimer::timeout, [&] {
    auto* medium = main->findChild<QDialog*>("FrmSelectDrive");
    if (medium && medium->isVisible()) medium->reject();
  });
  decline.start(20);
  QCoreApplication::processEvents();
  engine::EngineState& st = program.Engine().state;
  st.CheckKind = "C";
  const fs::path index = program.Engine().WorkCdPath("INDEX_C.XML");
  fs::create_directories(index.parent_path());
  platform::WriteCp932File(index.string(), "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                           "<constdata><工事名称>市道工事</工事名称></constdata>\r\n");
  auto* totals = main->findChild<QDialog*>("FrmSyukei");
  ASSERT_NE(totals, nullptr);

  // The map is modal: its OK is clicked from the event loop once its page is there.
  bool clicked = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* map = main->findChild<map::LocationMapWindow*>("FrmLocation");
    if (clicked || !map || !map->isVisible() || !map->PageLoaded()) return;
    clicked = true;
    QTest::mouseClick(map->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  poll.start(50);
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    if (auto* map = main->findChild<map::LocationMapWindow*>("FrmLocation")) map->done(QDialog::Rejected);
  });
  giveUp.start(60000);
  QTest::mouseClick(totals->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  poll.stop();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(totals->result(), QDialog::Accepted);
  EXPECT_TRUE(fs::exists(fs::path(st.WorkFolder) / "map.bmp"));
  EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
}

}  // namespace
}  // namespace varnel::mainwin
