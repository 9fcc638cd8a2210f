#pragma once
// What the print-content and printer dialogs hold: the main program resets the content
// choice before every run, the report program shows both.
#include <string>
#include <vector>

namespace varnel::gui {

// DlgPrintSelect: what the report holds, "メッセージ" (CheckBox1) and "集計、ファイルの有無" (CheckBox2).
struct PrintSelectModel {
  bool messages = true;
  bool totals = false;
  bool totalsEnabled = true;

  // Before every check run.
  void ResetForRun();
  // "OK": False (with the message shown) when nothing is ticked.
  bool AcceptChoice() const;
};

// DlgPrinterSelect: the printers found at creation and the one selected.
struct PrinterSelectModel {
  std::vector<std::string> printers;
  int selected = -1;
  int printerCount = 0;

  // names in the system's order; the default printer is selected when listed.
  void Fill(const std::vector<std::string>& names, const std::string& defaultPrinter);
};

}  // namespace varnel::gui
