/*
 * Maps the selection's items to their component names and back, and supplies the captions that
 * depend on the kind. The name table, the list of all items and the check-box test rest on the
 * numeric order of the enum, so a new or moved item must be matched here.
 */
#include "mainwin/check_sel_items.h"

namespace varnel::mainwin {

namespace {

// Entry i names the item with value i. A missing entry would still compile and leave an empty name
// at the end.
constexpr std::array<std::string_view, kCheckSelItemCount> kNames = {
    "CBoxONLINE", "CBoxCORV", "CBoxCIM",
    "CBoxC10", "CBoxC11", "CBoxC12", "CBoxC13", "CBoxC14",
    "CBoxC20", "CBoxC21", "CBoxC22", "CBoxC23",
    "CBoxC30", "CBoxC31",
    "CBoxC40", "CBoxC41",
    "CBoxD7", "CBoxD2", "CBoxD8", "CBoxD3", "CBoxD4", "CBoxD6", "CBoxD5",
    "CBoxCI", "CBOXCI2", "CBoxDI", "CBoxDI2",
    "CBoxC50", "CBoxBeforeH3003",
    "LblCORV", "Label3", "Label1", "Label2", "LabelBeforeH3003", "PanelSelC", "PanelSelD",
};

std::array<CheckSelItem, kCheckSelItemCount> MakeAll() {
  std::array<CheckSelItem, kCheckSelItemCount> all{};
  for (int i = 0; i < kCheckSelItemCount; ++i) all[i] = static_cast<CheckSelItem>(i);
  return all;
}

}  // namespace

std::string_view CheckSelItemName(CheckSelItem item) { return kNames[static_cast<int>(item)]; }

// The comparison is exact, including case: "CBOXCI2" is found, "CBoxCI2" is not.
std::optional<CheckSelItem> CheckSelItemByName(std::string_view name) {
  for (int i = 0; i < kCheckSelItemCount; ++i) {
    if (kNames[i] == name) return static_cast<CheckSelItem>(i);
  }
  return std::nullopt;
}

// Works because the enum lists the check boxes first, CBoxBeforeH3003 being the last of them.
bool IsCheckBox(CheckSelItem item) { return item <= CheckSelItem::CBoxBeforeH3003; }

const std::array<CheckSelItem, kCheckSelItemCount>& AllCheckSelItems() {
  static const auto all = MakeAll();
  return all;
}

std::string CorvCaption(char kind) {
  if (kind == 'D') return "Corvata対象業務（測量業務除く）の\r成果品をチェック";
  return "Corvata対象工事の成果品をチェック";
}

std::string CimCaption(char kind) {
  if (kind == 'D') return "BIMCIM活用業務の成果品をチェック";
  return "BIMCIM活用工事の成果品をチェック";
}

}  // namespace varnel::mainwin
