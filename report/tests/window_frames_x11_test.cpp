// The visual-check window and the waiting window under a real window manager (Xvfb and
// openbox): no system buttons, kept on top of the report window.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "print_wait_window.h"
#include "report/holders.h"
#include "system_buttons_check.h"
#include "temp_folder.h"
#include "visual_check_dialog.h"
#include "window_manager_display.h"

// Fontconfig keeps its caches, and Qt's X11 platform its D-Bus connection, for the life of
// the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus-1\n"; }

namespace varnel::report {
namespace {

TEST(WindowFramesX11Test, OpenboxGivesTheVisualCheckAndWaitingWindowsNoSystemButtons) {
  const varnel::testing::WindowManagerDisplay display;
  if (display.ProgramMissing()) GTEST_SKIP() << display.Problem();
  ASSERT_TRUE(display.Ready()) << display.Problem();
  int argc = 1;
  char name[] = "report_window_frame_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  testing::TempFolder dir;
  ReportState state;
  state.args = ParseOstripArgs({"21.0.0", "C"});
  state.holders = MakeDesignedHolders();
  state.workFolder = dir.path();

  QDialog report;  // the report window they belong to
  report.setWindowTitle(QStringLiteral("印刷"));
  report.resize(900, 600);
  report.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));

  VisualCheckDialog visualCheck(state, [](int) {}, &report);
  visualCheck.setWindowModality(Qt::ApplicationModal);  // as it is run
  visualCheck.show();
  ExpectWithoutSystemButtons(display, {&visualCheck, &report, true, true});
  visualCheck.reject();

  // The waiting window comes up for every preview and print.
  PrintWaitWindow wait(&report);
  for (int shown = 1; shown <= 2; ++shown) {
    SCOPED_TRACE(shown);
    wait.ShowWaiting();
    ExpectWithoutSystemButtons(display, {&wait, &report, false, true});
    wait.hide();
    // Shown again once the window manager has let it go, as between two previews.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const std::vector<std::uint32_t> stacking = display.Stacking();
      return std::find(stacking.begin(), stacking.end(), static_cast<std::uint32_t>(wait.winId())) == stacking.end();
    }));
  }
}

}  // namespace
}  // namespace varnel::report
