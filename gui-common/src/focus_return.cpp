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

}  // namespace

FocusReturn::FocusReturn() { qApp->installEventFilter(this); }

FocusReturn::~FocusReturn() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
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
