#pragma once
// What a window without system buttons is under openbox once openbox manages it: no close,
// minimise or maximise action (so no such button and no window menu offering one), its
// caption still its name, stacked over the window it belongs to, its own single border.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "window_manager_display.h"

namespace varnel::testing {

struct SystemButtonsCase {
  QWidget* window;
  QWidget* owner;       // the window it stays over
  bool takesKeyboard;   // made the active window, for a keyboard user
  bool onTop;           // kept on top of other windows
};

inline void ExpectWithoutSystemButtons(const WindowManagerDisplay& display, const SystemButtonsCase& c) {
  const std::string name = c.window->objectName().toStdString();
  SCOPED_TRACE(name);
  const auto id = static_cast<std::uint32_t>(c.window->winId());
  // Managed: in the window manager's list, with the actions it allows (a window shown again
  // still has those of its last showing until then).
  const auto managed = [&] {
    const std::vector<std::uint32_t> stacking = display.Stacking();
    return std::find(stacking.begin(), stacking.end(), id) != stacking.end() &&
           !display.Atoms(id, "_NET_WM_ALLOWED_ACTIONS").empty();
  };
  ASSERT_TRUE(QTest::qWaitFor(managed)) << "not managed by openbox";
  const std::vector<std::string> actions = display.Atoms(id, "_NET_WM_ALLOWED_ACTIONS");
  for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                             "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_RESIZE"}) {
    EXPECT_EQ(std::count(actions.begin(), actions.end(), action), 0) << action;
  }
  EXPECT_EQ(display.Text(id, "_NET_WM_NAME"), c.window->windowTitle().toStdString());
  if (c.takesKeyboard) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return display.ActiveWindow() == id; })) << "not made active";
    EXPECT_TRUE(QTest::qWaitForWindowActive(c.window));
  }
  if (c.onTop) {
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const std::vector<std::string> state = display.Atoms(id, "_NET_WM_STATE");
      return std::count(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") == 1;
    })) << "not kept on top";
  }
  const std::vector<std::uint32_t> stacking = display.Stacking();
  const auto at = std::find(stacking.begin(), stacking.end(), id);
  const auto ownerAt = std::find(stacking.begin(), stacking.end(), static_cast<std::uint32_t>(c.owner->winId()));
  EXPECT_TRUE(at != stacking.end() && ownerAt != stacking.end() && at > ownerAt) << "not stacked over its owner";
  const QImage drawn = c.window->grab().toImage();
  const QColor border = c.window->palette().color(QPalette::Dark);
  for (const QPoint corner : {QPoint(0, 0), QPoint(drawn.width() - 1, drawn.height() - 1)}) {
    EXPECT_EQ(drawn.pixelColor(corner).rgb(), border.rgb()) << "no border at " << corner.x() << "," << corner.y();
  }
}

}  // namespace varnel::testing
