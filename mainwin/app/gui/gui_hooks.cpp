#include "gui_hooks.h"

#include <QApplication>
#include <QMessageBox>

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

}  // namespace

void InstallGuiHooks() {
  platform::SetMessageBoxHook(AskUser);
  platform::SetPumpHook([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

void RemoveGuiHooks() {
  platform::SetMessageBoxHook({});
  platform::SetPumpHook({});
}

}  // namespace varnel::mainwin
