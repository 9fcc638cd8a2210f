#pragma once
// Print-content dialog "選択" (DlgPrintSelect) and printer dialog
// "プリンタ選択ダイアログ" (DlgPrinterSelect).
#include <QDialog>

#include "gui_common/print_choice.h"

class QCheckBox;
class QComboBox;

namespace varnel::gui {

class PrintContentDialog : public QDialog {
 public:
  explicit PrintContentDialog(PrintSelectModel& model, QWidget* parent = nullptr);
  // Puts the model's state into the boxes (after ResetForRun, for instance).
  void Sync();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PrintSelectModel& model_;
  QCheckBox* checkBox1_;
  QCheckBox* checkBox2_;
};

class PrinterDialog : public QDialog {
 public:
  // Creation lists the system's printers into the model.
  explicit PrinterDialog(PrinterSelectModel& model, QWidget* parent = nullptr);

 private:
  PrinterSelectModel& model_;
  QComboBox* comboBox1_;
};

}  // namespace varnel::gui
