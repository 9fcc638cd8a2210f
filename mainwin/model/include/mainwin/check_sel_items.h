#pragma once
// The components of the check-target selection whose state is the selection itself.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::mainwin {

enum class CheckSelItem {
  // works and online boxes (shown)
  CBoxONLINE, CBoxCORV, CBoxCIM,
  // construction-works folder boxes and their group heads (panel PanelSelC)
  CBoxC10, CBoxC11, CBoxC12, CBoxC13, CBoxC14,
  CBoxC20, CBoxC21, CBoxC22, CBoxC23,
  CBoxC30, CBoxC31,
  CBoxC40, CBoxC41,
  // design-work folder boxes (panel PanelSelD)
  CBoxD7, CBoxD2, CBoxD8, CBoxD3, CBoxD4, CBoxD6, CBoxD5,
  // hidden mirrors of the works boxes
  CBoxCI, CBOXCI2, CBoxDI, CBoxDI2,
  // direct-works boxes (never shown)
  CBoxC50, CBoxBeforeH3003,
  // labels and panels
  LblCORV, Label3, Label1, Label2, LabelBeforeH3003, PanelSelC, PanelSelD,
};

inline constexpr int kCheckSelItemCount = static_cast<int>(CheckSelItem::PanelSelD) + 1;

struct ItemState {
  bool checked = false;
  bool enabled = true;
  bool visible = true;  // the item's own flag, regardless of its panel
  std::string caption;
};

// The component's name (its objectName in the form).
std::string_view CheckSelItemName(CheckSelItem item);
std::optional<CheckSelItem> CheckSelItemByName(std::string_view name);
bool IsCheckBox(CheckSelItem item);
// Every item in declaration order.
const std::array<CheckSelItem, kCheckSelItemCount>& AllCheckSelItems();

// Kind-dependent captions of the works boxes (kind 'C' or 'D').
std::string CorvCaption(char kind);
std::string CimCaption(char kind);

}  // namespace varnel::mainwin
