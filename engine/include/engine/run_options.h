#pragma once
// What the engine reads of the user's settings and check-target selection.
// The settings side fills it from Kankyo.ini and the selection screen; the
// engine only reads it, so check logic never touches the GUI.
#include <map>
#include <string>

namespace varnel::engine {

// One tick box of the check-target selection screen.
struct CheckBoxState {
  bool checked = false;
  bool enabled = true;
  bool visible = true;
};

struct RunOptions {
  // Settings (Kankyo.ini / settings screen), kept as the text the user typed.
  std::string pdf_size_limit;  // PDF size limit in MB (Edit2)
  std::string err_limit;       // findings limit per list (ErrLimit); empty or 0 = no limit

  // Check-target boxes keyed by their form name, e.g. "CheckBoxC11", "CBoxCIM", "CBoxCORV".
  std::map<std::string, CheckBoxState> boxes;

  // A box counts as a check target when it is ticked, enabled and visible.
  // Unknown boxes are not targets.
  bool IsCheckTarget(const std::string& box) const {
    auto it = boxes.find(box);
    return it != boxes.end() && it->second.checked && it->second.enabled && it->second.visible;
  }
  bool IsChecked(const std::string& box) const {
    auto it = boxes.find(box);
    return it != boxes.end() && it->second.checked;
  }
};

}  // namespace varnel::engine
