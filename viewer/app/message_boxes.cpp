/*
 * Answers the platform layer's message box requests with modal Qt boxes through one hook, set at
 * the start and emptied at the end.
 */
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/hooks.h"

namespace varnel::viewer {

void InstallMessageBoxes() {
  // The viewer only tells: every box has one OK button.
  platform::SetMessageBoxHook([](const platform::MessageBoxRequest& request) {
    // Any icon other than Error and None is shown as Information.
    const QMessageBox::Icon icon = request.icon == platform::BoxIcon::Error  ? QMessageBox::Critical
                                   : request.icon == platform::BoxIcon::None ? QMessageBox::NoIcon
                                                                             : QMessageBox::Information;
    QMessageBox box(icon, QString::fromStdString(request.caption), QString::fromStdString(request.text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    // The caller gets its own default result, however the box was closed.
    return request.defaultResult;
  });
}

void RemoveMessageBoxes() { platform::SetMessageBoxHook({}); }

}  // namespace varnel::viewer
