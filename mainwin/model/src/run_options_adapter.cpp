#include "mainwin/run_options_adapter.h"

#include <string>

namespace varnel::mainwin {

void FillRunOptions(engine::RunOptions& options, const KankyoSettings& settings, const CheckSelModel& checkSel) {
  options.pdf_size_limit = settings.Edit1();
  options.err_limit = settings.Edit2();
  options.boxes.clear();
  for (CheckSelItem item : AllCheckSelItems()) {
    if (!IsCheckBox(item)) continue;
    const ItemState& s = checkSel.State(item);
    options.boxes[std::string(CheckSelItemName(item))] = engine::CheckBoxState{s.checked, s.enabled, s.visible};
  }
}

engine::RunOptions MakeRunOptions(const KankyoSettings& settings, const CheckSelModel& checkSel) {
  engine::RunOptions options;
  FillRunOptions(options, settings, checkSel);
  return options;
}

}  // namespace varnel::mainwin
