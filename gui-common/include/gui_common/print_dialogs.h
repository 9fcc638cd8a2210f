#pragma once
// Print-content dialog "選択" (DlgPrintSelect) and printer dialog
// "プリンタ選択ダイアログ" (DlgPrinterSelect).
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "gui_common/print_choice.h"

class QCheckBox;
class QComboBox;

namespace varnel::gui {

// The system's printers in its order, and its default one.
struct SystemPrinterList {
  std::vector<std::string> names;
  std::string defaultName;
};
SystemPrinterList SystemPrinters();
// A test stands its own list in for the system's; an empty function gives the system's again.
void SetSystemPrintersForTests(std::function<SystemPrinterList()> list);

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
  // Creation lists the system's printers (SystemPrinters) into the model.
  explicit PrinterDialog(PrinterSelectModel& model, QWidget* parent = nullptr);

 private:
  PrinterSelectModel& model_;
  QComboBox* comboBox1_;
};

}  // namespace varnel::gui
