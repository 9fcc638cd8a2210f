#include "gui_common/window_frames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#if defined(VARNEL_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace varnel::gui {

namespace {

#if defined(VARNEL_HAVE_XCB)
// Qt's X11 window tells the window manager "every function" when a window asks for no
// button, which most window managers draw as every button. Hints of a window that can
// be moved and has a title and a border, nothing else.
void NoButtonsForTheWindowManager(QWidget* window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const char name[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
  if (atom == nullptr) return;
  constexpr std::uint32_t kFunctions = 1, kDecorations = 2;       // which fields below count
  constexpr std::uint32_t kFunctionMove = 4;                      // MWM_FUNC_MOVE
  constexpr std::uint32_t kDecorBorder = 2, kDecorTitle = 8;      // MWM_DECOR_BORDER, MWM_DECOR_TITLE
  const std::uint32_t hints[5] = {kFunctions | kDecorations, kFunctionMove, kDecorBorder | kDecorTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom->atom,
                      atom->atom, 32, 5, hints);
  xcb_flush(connection);
  std::free(atom);
}

// Writes the hints each time the window is about to be mapped: Qt writes its own when the
// native window is created or its flags change.
class TitleButtonsRemover : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) NoButtonsForTheWindowManager(static_cast<QWidget*>(watched));
    return false;
  }
};
#endif

}  // namespace

void WithoutTitleButtons(QWidget* window) {
  const Qt::WindowType type = window->windowType();
  const Qt::WindowFlags kept = window->windowFlags() & (Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | kept);
  window->setProperty("varnelWithoutTitleButtons", true);
#if defined(VARNEL_HAVE_XCB)
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    window->installEventFilter(new TitleButtonsRemover(window));
  }
#endif
}

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace varnel::gui
