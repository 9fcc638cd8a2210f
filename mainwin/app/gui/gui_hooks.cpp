#include "gui_hooks.h"

#include <QApplication>
#include <QMessageBox>

#include <chrono>

#include "platform/hooks.h"

namespace varnel::mainwin {

namespace {

using platform::BoxButtons;
using platform::BoxIcon;
using platform::BoxResult;

QMessageBox::Icon ToQt(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQt(BoxResult result) {
  switch (result) {
    case BoxResult::Ok: return QMessageBox::Ok;
    case BoxResult::Cancel: return QMessageBox::Cancel;
    case BoxResult::Yes: return QMessageBox::Yes;
    case BoxResult::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

BoxResult FromQt(int button, BoxResult fallback) {
  switch (button) {
    case QMessageBox::Ok: return BoxResult::Ok;
    case QMessageBox::Cancel: return BoxResult::Cancel;
    case QMessageBox::Yes: return BoxResult::Yes;
    case QMessageBox::No: return BoxResult::No;
    default: return fallback;
  }
}

BoxResult AskUser(const platform::MessageBoxRequest& request) {
  QMessageBox box(ToQt(request.icon), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), ToQt(request.buttons), QApplication::activeWindow());
  box.setDefaultButton(ToQt(request.defaultResult));
  return FromQt(box.exec(), request.defaultResult);
}

// Pending events are handled at most every kEventInterval by the clock: the checks ask for it once per
// element walked and per listed file, and a pass of the event loop each would cost more than
// the check itself. The latest progress is shown all the same.
void PumpEvents() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last{};  // the user-interface thread's own
  const Clock::time_point now = Clock::now();
  if (now - last < kEventInterval) return;
  last = now;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

void InstallGuiHooks() {
  platform::SetMessageBoxHook(AskUser);
  platform::SetPumpHook(PumpEvents);
}

void RemoveGuiHooks() {
  platform::SetMessageBoxHook({});
  platform::SetPumpHook({});
}

}  // namespace varnel::mainwin
