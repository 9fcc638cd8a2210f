#pragma once
// The category sub-tabs of the totals view ("ファイルの有無"): per category every file the
// management XMLs list, read from the checkers' work files, with the medium it was found
// on and a presence mark.
#include <string>
#include <vector>

#include "mainwin/views/totals_view.h"

namespace varnel::engine {
struct Engine;
}
namespace varnel::shared {
struct DeliverableKind;
}

namespace varnel::mainwin::views {

// A sub-tab as the deliverable kinds lay it out.
struct CategoryTab {
  std::string tabSheet;  // "TabSheetD1"
  std::string caption;   // "報告書"
  std::string grid;      // "SGridD1"
  std::string kind;      // "D" or "C"
  std::vector<int> widths;
  std::vector<const shared::DeliverableKind*> kinds;  // the kinds whose documents it lists
};
// The design kinds' sub-tabs, then the construction kinds', each in the kinds' display order:
// D1, D7, D6, D2, D3, D4, D5, C7, C5, C2, C1, C4, C3, C6.
const std::vector<CategoryTab>& CategoryTabs();

// The layout BedFile.BIN and its siblings were written in; Older matches no checker here.
enum class BoringLayout { None, Older, H2012, H2810 };
BoringLayout ChooseBoringLayout(const engine::Engine& engine);

// Rebuilds every sub-tab grid of the run's kind (the others keep their design and are hidden)
// and sets which sub-tabs are shown.
void FillCategoryTabs(TotalsView& view, const engine::Engine& engine);

}  // namespace varnel::mainwin::views
