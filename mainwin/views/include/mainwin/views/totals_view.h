#pragma once
// The totals view FrmSyukei as data: the management-file grid, the file-count grid, the
// hidden grid of the second tab and the file-presence grids of the category sub-tabs.
#include <string>
#include <vector>

#include "engine/grid_model.h"
#include "engine/file_counts.h"

namespace varnel::engine {
struct Engine;
}

namespace varnel::mainwin::views {

struct NamedGrid {
  std::string name;  // component name ("SGrid1")
  engine::GridModel grid{};
  std::vector<int> widths{};  // column widths in pixels, when the view sets them
  bool shown = true;        // a category sub-tab: whether its tab is offered
};

struct TotalsView {
  // In the window's component order: SGrid1, SGrid2, StringGrid1, SGridD1..D7, SGridC1..C7.
  std::vector<NamedGrid> grids;
  // Current cell the window puts the cursor on (column, row) for SGrid1 and SGrid2.
  int managementFilesRow = 0, managementFilesColumn = 0, fileCountsRow = 0;

  NamedGrid* Find(const std::string& name);
  const NamedGrid* Find(const std::string& name) const;
};

using ViewRow = engine::PathCaption;
// Management files of the management-file grid, 19 rows for "D", 11 for "C": the listed
// files of the job kind's deliverable kinds, kind by kind.
const std::vector<ViewRow>& ManagementFiles(const std::string& kind);

// As laid out: every grid with its heading row and one spare row; StringGrid1 5 x 5 empty.
TotalsView MakeDesignedTotalsView();

// Fills the three tabs as the window is shown (the category sub-tabs: category_tabs.h).
void FillTotalsView(TotalsView& view, const engine::Engine& engine, const engine::FileCountTables& counts);

}  // namespace varnel::mainwin::views
