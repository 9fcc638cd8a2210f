#include "gui_common/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace varnel::gui {

namespace {

// Windows that take the keyboard: not menus, lists of a box, tips or the splash.
bool TakesKeyboard(const QWidget* window) {
  const Qt::WindowType type = window->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

void ReturnKeyboard(const QPointer<QWidget>& owner) {
  const QWindow* focus = QGuiApplication::focusWindow();
  if (focus != nullptr && focus->isVisible()) return;  // someone has it already
  QWidget* next = QApplication::activeModalWidget();
  if (next == nullptr && owner && owner->isVisible()) next = owner->window();
  if (next == nullptr) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && TakesKeyboard(window)) {
        next = window;
        break;
      }
    }
  }
  if (next != nullptr) next->activateWindow();
}

// Activates its window once the display has put it on the screen: only then does the display
// take the request. A window whose native window is made anew (as one is for a web view)
// is watched again, until it is active.
class ActivateOnExpose : public QObject {
 public:
  explicit ActivateOnExpose(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    Watch();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) Watch();
      if (event->type() == QEvent::WindowActivate) deleteLater();
    } else if (watched == native_ && event->type() == QEvent::Expose && native_->isExposed()) {
      QWidget* window = window_;
      QMetaObject::invokeMethod(window, [window] { window->activateWindow(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Watch() {
    QWindow* native = window_->windowHandle();
    if (native == nullptr || native == native_) return;
    if (native_) native_->removeEventFilter(this);
    native_ = native;
    native_->installEventFilter(this);
  }

  QWidget* window_;
  QPointer<QWindow> native_;
};

}  // namespace

void TakeKeyboardWhenShown(QWidget* window) { new ActivateOnExpose(window); }

FocusReturn::FocusReturn() { qApp->installEventFilter(this); }

FocusReturn::~FocusReturn() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    // Styles draw the focus only in a window the keyboard has moved in.
    auto* window = static_cast<QWidget*>(watched);
    if (window->isWindow() && TakesKeyboard(window)) window->setAttribute(Qt::WA_KeyboardFocusChange);
  }
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    // A menu or a box's list as well: the keyboard may have gone with it.
    if (window->isWindow() && window->windowType() != Qt::ToolTip) {
      // Once the window is gone and the system has told who has the keyboard now.
      QPointer<QWidget> owner = window->parentWidget();
      QMetaObject::invokeMethod(this, [owner] { ReturnKeyboard(owner); }, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace varnel::gui
