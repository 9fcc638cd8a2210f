// The check-target dialog under a real window manager (Xvfb and openbox): no system menu and
// no close box, as the user must answer it by its own buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "mainwin/forms/check_target_dialog.h"
#include "system_buttons_check.h"
#include "window_manager_display.h"

// Fontconfig keeps its caches, and Qt's X11 platform its D-Bus connection, for the life of
// the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus-1\n"; }

namespace varnel::mainwin::forms {
namespace {

TEST(CheckTargetFrameTest, OpenboxGivesTheDialogNoSystemButtons) {
  const testing::WindowManagerDisplay display;
  if (display.ProgramMissing()) GTEST_SKIP() << display.Problem();
  ASSERT_TRUE(display.Ready()) << display.Problem();
  int argc = 1;
  char name[] = "check_target_frame_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QMainWindow main;
  main.resize(800, 600);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  CheckSelModel sel;
  for (const char kind : {'C', 'D'}) {
    CheckTargetDialog dialog(sel, &main);
    dialog.SetKind(kind);
    dialog.setWindowModality(Qt::ApplicationModal);  // as it is run
    dialog.show();
    ExpectWithoutSystemButtons(display, {&dialog, &main, true, false});
    dialog.reject();
  }
}

}  // namespace
}  // namespace varnel::mainwin::forms
