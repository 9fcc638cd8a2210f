#pragma once
// Print-content dialog "選択" (DlgPrintSelect) and printer dialog
// "プリンタ選択ダイアログ" (DlgPrinterSelect).
#include <QDialog>

#include "mainwin/print_dialogs.h"

class QCheckBox;
class QComboBox;

namespace varnel::mainwin::forms {

class TDlgPrintSelect : public QDialog {
 public:
  explicit TDlgPrintSelect(PrintSelectModel& model, QWidget* parent = nullptr);
  // Puts the model's state into the boxes (after ResetForRun, for instance).
  void Sync();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PrintSelectModel& model_;
  QCheckBox* checkBox1_;
  QCheckBox* checkBox2_;
};

class TDlgPrinterSelect : public QDialog {
 public:
  // Creation lists the system's printers into the model.
  explicit TDlgPrinterSelect(PrinterSelectModel& model, QWidget* parent = nullptr);

 private:
  PrinterSelectModel& model_;
  QComboBox* comboBox1_;
};

}  // namespace varnel::mainwin::forms
