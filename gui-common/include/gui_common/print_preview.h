#pragma once
// The print preview of the programs: Qt's preview, whose print button also answers Ctrl+P as
// the print command does everywhere else.
#include <QPrintPreviewDialog>

namespace varnel::gui {

class PrintPreviewDialog : public QPrintPreviewDialog {
 public:
  explicit PrintPreviewDialog(QPrinter* printer, QWidget* parent = nullptr);
};

}  // namespace varnel::gui
