// A user who works by keyboard alone runs a whole check: every window of the run is worked
// by keys sent to the window that has the focus, as the keyboard gives them, and not one
// mouse event reaches the program.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "gui_hooks.h"
#include "location_map_window.h"
#include "modal_robot.h"
#include "program_folder.h"
#include "varnel_app.h"
#include "varnel_window.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;
using varnel::testing::ModalRobot;

void EnsureApp() {
  static int argc = 1;
  static char name[] = "mainwin_gui_tests";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

// A key as the keyboard gives it: to the window that has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* window = QGuiApplication::focusWindow();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window, key, modifiers);
}

void Type(const std::string& text) {
  for (char c : text) QTest::keyClick(QGuiApplication::focusWindow(), c);
}

// Tab until the control has the focus; false when Tab never reaches it.
bool TabTo(QWidget* control) {
  for (int i = 0; i < 40 && QApplication::focusWidget() != control; ++i) Press(Qt::Key_Tab);
  return QApplication::focusWidget() == control;
}

// A step of the user, taken from the event loop once the window is up.
void Later(std::function<void()> step) { QMetaObject::invokeMethod(qApp, std::move(step), Qt::QueuedConnection); }

class MouseCounter : public QObject {
 public:
  int presses = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    const auto t = event->type();
    presses += t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease;
    return false;
  }
};

class KeyboardRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("varnel-keys-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_ / "temp");
    fs::permissions(root_ / "temp", fs::perms::owner_all, fs::perm_options::replace);
    setenv("VARNEL_TEMP", (root_ / "temp").c_str(), 1);
    // The boxes are the program's real ones: the user answers them by key.
    InstallGuiHooks();
  }
  void TearDown() override {
    RemoveGuiHooks();
    unsetenv("VARNEL_TEMP");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
};

TEST_F(KeyboardRunTest, AWholeRunByKeysAlone) {
  const fs::path folder = varnel::testing::PrivateProgramFolder(root_);
  // The report program stands in as a script that notes how it was started.
  const fs::path started = root_ / "report-started.txt";
  fs::remove(folder / "Ostrip");
  std::ofstream(folder / "Ostrip") << "#!/bin/sh\necho \"$@\" > '" << started.string() << "'\n";
  fs::permissions(folder / "Ostrip", fs::perms::owner_all);
  // So does the viewer.
  const fs::path viewerStarted = root_ / "viewer-started.txt";
  fs::remove(folder / "Quillmar" / "Quillmar");
  std::ofstream(folder / "Quillmar" / "Quillmar") << "#!/bin/sh\necho \"$@\" > '" << viewerStarted.string() << "'\n";
  fs::permissions(folder / "Quillmar" / "Quillmar", fs::perms::owner_all);
  const fs::path index = fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction" / "medium" / "INDEX_C.XML";

  MouseCounter mouse;
  qApp->installEventFilter(&mouse);
  VarnelApp program({}, folder);
  program.Start(false);
  VarnelWindow* main = program.MainWindow();

  ModalRobot robot;
  std::vector<QString> boxes;
  bool cancelChoice = false;  // the second 開く is cancelled
  robot.On("FrmSelectDrive", [&](QWidget* dialog) {
    Later([&, dialog] {
      if (cancelChoice) return Press(Qt::Key_Escape);
      ASSERT_TRUE(TabTo(dialog->findChild<QPushButton*>("BitBtn3")));
      Press(Qt::Key_Space);  // 参照
    });
  });
  robot.On("QFileDialog", [&](QWidget*) {
    Later([&] {
      Type(index.string());
      if (QApplication::activePopupWidget() != nullptr) Press(Qt::Key_Escape);  // the completer's list
      Press(Qt::Key_Return);
    });
  });
  robot.On("FrmCheckSel", [](QWidget*) { Later([] { Press(Qt::Key_Return); }); });
  const auto pressOk = [](QWidget* window) {
    Later([window] {
      ASSERT_TRUE(TabTo(window->findChild<QPushButton*>("Button1")));
      Press(Qt::Key_Space);
    });
  };
  robot.On("FrmYouryo", pressOk);
  robot.On("FrmSyukei", pressOk);
  // The map's OK once its page is there.
  QTimer mapReader;
  robot.On("FrmLocation", [&](QWidget* window) {
    QElapsedTimer shown;
    shown.start();
    QObject::connect(&mapReader, &QTimer::timeout, window, [&, window, shown] {
      auto* map = static_cast<map::LocationMapWindow*>(window);
      if (!map->isVisible() || (!map->PageLoaded() && shown.elapsed() < 20000)) return;
      mapReader.stop();
      mapReader.disconnect();
      pressOk(window);
    });
    mapReader.start(100);
  });
  robot.On("QMessageBox", [&](QWidget* box) {
    boxes.push_back(static_cast<QMessageBox*>(box)->text());
    Later([] { Press(Qt::Key_Return); });
  });
  const auto met = [&](const char* name) { return std::count(robot.met.begin(), robot.met.end(), QString(name)); };
  const auto trace = [&] { return QStringList(robot.met.begin(), robot.met.end()).join(' ').toStdString(); };

  // The run, from the medium to the map.
  ASSERT_TRUE(ModalRobot::RunUntil([&] { return met("FrmLocation") == 1 && !QApplication::activeModalWidget(); }))
      << trace();
  EXPECT_EQ(robot.met, (std::vector<QString>{"FrmSelectDrive", "QFileDialog", "FrmCheckSel", "FrmYouryo", "FrmSyukei",
                                             "FrmLocation"}));
  auto* tabs = main->findChild<QTabWidget*>("PageControl3");
  ASSERT_TRUE(tabs->isVisible());

  // F10 and Alt alone take the keyboard to the menu bar; Esc leaves it.
  QMenuBar* bar = main->menuBar();
  auto* fileMenu = main->findChild<QMenu*>("File1");
  Press(Qt::Key_F10);
  EXPECT_EQ(QApplication::activePopupWidget(), fileMenu);
  Press(Qt::Key_Escape);
  Press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  Press(Qt::Key_Alt);
  EXPECT_EQ(bar->activeAction(), fileMenu->menuAction());
  Press(Qt::Key_Down);
  EXPECT_EQ(QApplication::activePopupWidget(), fileMenu);
  Press(Qt::Key_Escape);
  Press(Qt::Key_Escape);

  // The keyboard is on the findings of the first tab shown; from there Ctrl+Tab goes through
  // the result tabs and round again, past the tabs this kind of run does not show, and stays
  // on the lists.
  EXPECT_EQ(QApplication::focusWidget(), main->Grid(static_cast<std::size_t>(tabs->currentIndex())));
  std::vector<int> shown, visited;
  for (int tab = 0; tab < tabs->count(); ++tab) {
    if (tabs->isTabVisible(tab)) shown.push_back(tab);
  }
  ASSERT_EQ(shown.size(), 4u);  // no PDF and survey-drawing tabs in a construction run
  const auto current = std::find(shown.begin(), shown.end(), tabs->currentIndex());
  ASSERT_NE(current, shown.end());
  std::rotate(shown.begin(), current + 1, shown.end());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Press(Qt::Key_Tab, Qt::ControlModifier);
    visited.push_back(tabs->currentIndex());
    EXPECT_EQ(QApplication::focusWidget(), main->Grid(static_cast<std::size_t>(tabs->currentIndex())));
  }
  EXPECT_EQ(visited, shown);
  Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(tabs->currentIndex(), shown[shown.size() - 2]);
  Press(Qt::Key_Tab, Qt::ControlModifier);
  // From the tab bar too.
  ASSERT_TRUE(TabTo(tabs->tabBar()));
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), shown[0]);
  EXPECT_EQ(QApplication::focusWidget(), tabs->tabBar());

  // 結果出力 by its access keys: the report program is started for this run.
  Press(Qt::Key_F, Qt::AltModifier);
  ASSERT_EQ(QApplication::activePopupWidget(), fileMenu);
  Press(Qt::Key_P);
  ASSERT_TRUE(ModalRobot::RunUntil([&] { return fs::exists(started) && fs::file_size(started) > 0; }, 20000));
  std::ifstream line(started);
  std::string arguments;
  std::getline(line, arguments);
  EXPECT_EQ(arguments, "21.0.0 C");
  EXPECT_TRUE(fs::is_regular_file(root_ / "temp" / "ChkData" / "FrmMain.SGridMsg.tsv"));

  // 集計 from its tool button: the totals, and again the map.
  ASSERT_TRUE(TabTo(main->findChild<QToolButton*>("ToolButton11")));
  Press(Qt::Key_Space);
  EXPECT_EQ(met("FrmSyukei"), 2) << trace();
  ASSERT_TRUE(ModalRobot::RunUntil([&] { return met("FrmLocation") == 2 && !QApplication::activeModalWidget(); }))
      << trace();

  // 開く cancelled: the results stay, and ビューア opens the medium they are of.
  cancelChoice = true;
  Press(Qt::Key_F, Qt::AltModifier);
  Press(Qt::Key_O);
  ASSERT_TRUE(ModalRobot::RunUntil([&] { return met("FrmSelectDrive") == 2 && !QApplication::activeModalWidget(); }))
      << trace();
  EXPECT_TRUE(tabs->isVisible());
  Press(Qt::Key_F, Qt::AltModifier);
  Press(Qt::Key_V);
  ASSERT_TRUE(ModalRobot::RunUntil([&] { return fs::exists(viewerStarted) && fs::file_size(viewerStarted) > 0; }, 20000));
  std::ifstream viewerLine(viewerStarted);
  std::getline(viewerLine, arguments);
  EXPECT_EQ(arguments, index.parent_path().string() + "/ C");

  // Closing from the menu: the question, answered by Enter, and the program ends.
  Press(Qt::Key_F, Qt::AltModifier);
  Press(Qt::Key_C);
  ASSERT_TRUE(ModalRobot::RunUntil([&] { return !main->isVisible(); }, 20000)) << trace();
  EXPECT_EQ(boxes, (std::vector<QString>{QStringLiteral("ヴァルネルを終了します。")}));
  EXPECT_FALSE(fs::exists(program.Engine().state.WorkFolder));
  EXPECT_EQ(mouse.presses, 0);
  EXPECT_TRUE(robot.unexpected.empty()) << trace();
  qApp->removeEventFilter(&mouse);
}

}  // namespace
}  // namespace varnel::mainwin
