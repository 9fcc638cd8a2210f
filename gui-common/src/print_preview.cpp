#include "gui_common/print_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

namespace varnel::gui {

PrintPreviewDialog::PrintPreviewDialog(QPrinter* printer, QWidget* parent) : QPrintPreviewDialog(printer, parent) {
  // The preview's own print action, known by its caption (in Qt's words or their translation).
  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction* action : findChildren<QAction*>()) {
    if (action->text() == print || action->text() == QLatin1String("Print")) action->setShortcut(QKeySequence::Print);
  }
}

}  // namespace varnel::gui
