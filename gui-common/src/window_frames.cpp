#include "gui_common/window_frames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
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
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// Qt's X11 window tells the window manager "every function" when a window asks for no
// button, which most window managers draw as every button. Hints of a window that can
// be moved and has a title and a border, nothing else.
void NoButtonsForTheWindowManager(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  constexpr std::uint32_t kFunctions = 1, kDecorations = 2;       // which fields below count
  constexpr std::uint32_t kFunctionMove = 4;                      // MWM_FUNC_MOVE
  constexpr std::uint32_t kDecorBorder = 2, kDecorTitle = 8;      // MWM_DECOR_BORDER, MWM_DECOR_TITLE
  const std::uint32_t hints[5] = {kFunctions | kDecorations, kFunctionMove, kDecorBorder | kDecorTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom, 32,
                      5, hints);
  xcb_flush(connection);
}

// Openbox draws minimise, maximise and close on every title bar whatever the Motif hints
// ask, and leaves the close box on any window it gives a title bar. A splash window it
// gives no title bar and no border, and lets it be moved, nothing else: no close, no
// minimise, no maximise, no window menu. Read when the window is mapped.
void SplashForTheWindowManager(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const xcb_atom_t type = Atom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t splash = Atom(connection, "_NET_WM_WINDOW_TYPE_SPLASH");
  if (type == XCB_ATOM_NONE || splash == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), type,
                      XCB_ATOM_ATOM, 32, 1, &splash);
  xcb_flush(connection);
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

// Likewise for the window type, and the single border the window manager no longer draws,
// over the window's own drawing (its controls are drawn after it).
class SystemButtonsRemover : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) SplashForTheWindowManager(window);
    if (event->type() != QEvent::Paint) return false;
    static_cast<QObject*>(window)->event(event);
    QPainter painter(window);
    painter.setPen(window->palette().color(QPalette::Dark));
    painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
    return true;
  }
};

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
#endif

void TitleWithoutButtonFlags(QWidget* window) {
  const Qt::WindowType type = window->windowType();
  const Qt::WindowFlags kept = window->windowFlags() & (Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | kept);
  window->setProperty("varnelWithoutTitleButtons", true);
}

}  // namespace

void WithoutTitleButtons(QWidget* window) {
  TitleWithoutButtonFlags(window);
#if defined(VARNEL_HAVE_XCB)
  if (OnX11()) window->installEventFilter(new TitleButtonsRemover(window));
#endif
}

void WithoutSystemButtons(QWidget* window) {
  TitleWithoutButtonFlags(window);
  window->setProperty("varnelWithoutSystemButtons", true);
#if defined(VARNEL_HAVE_XCB)
  if (OnX11()) window->installEventFilter(new SystemButtonsRemover(window));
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
