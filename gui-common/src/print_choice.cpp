/*
 * Holds the answers behind the print dialogs apart from any widget: what to print, and which
 * printer by its index.
 */
#include "gui_common/print_choice.h"

#include "platform/hooks.h"

namespace varnel::gui {

void PrintSelectModel::ResetForRun() {
  messages = true;
  totals = false;
  totalsEnabled = true;
}

bool PrintSelectModel::AcceptChoice() const {
  if (!messages && !totals) {
    platform::ShowMessage("印刷する内容を選択してください。", platform::BoxIcon::None);
    return false;
  }
  return true;
}

void PrinterSelectModel::Fill(const std::vector<std::string>& names, const std::string& defaultPrinter) {
  printerCount = static_cast<int>(names.size());
  printers.clear();
  selected = -1;
  if (printerCount == 0) return;
  printers = names;
  for (int i = 0; i < printerCount; ++i) {
    // Names B, A, C with default A give 1; a default not in the list leaves -1.
    if (printers[i] == defaultPrinter) selected = i;
  }
}

}  // namespace varnel::gui
