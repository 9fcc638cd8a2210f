/*
 * Sets up the grids and captions in their starting state and looks them up without failing on an
 * unknown name or position. MakeDesignedHolders takes grid names and headings from the shared
 * snapshot tables; snapshot loading then fills the same holders, and the report and CSV code read
 * them. Row 0 of a designed grid holds the headings.
 */
#include "report/holders.h"

#include "platform/cp932.h"

#include <span>

#include "shared/folder_layout.h"

namespace varnel::report {

namespace {

// Cell and Id return references, so their out-of-range answer must be an object that outlives the
// call.
const std::string kEmpty;

// A grid with its heading row and the one empty row every grid shows.
GridHolder Designed(std::string_view name, std::span<const std::string_view> heading) {
  GridHolder grid;
  grid.name = std::string(name);
  grid.cells.emplace_back(heading.begin(), heading.end());
  // Adds one empty string per heading. GetRecCount subtracts 2 from the row count, so a grid left
  // like this counts 0 records.
  grid.cells.emplace_back(heading.size());
  return grid;
}

std::vector<std::string> Names(std::span<const std::string_view> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

const std::string& GridHolder::Cell(std::size_t column, std::size_t row) const {
  if (row >= cells.size() || column >= cells[row].size()) return kEmpty;
  return cells[row][column];
}

std::string GridHolder::Text(std::size_t column, std::size_t row) const {
  // Converting here lets callers compare with UTF-8 literals such as "有無" whichever form the grid
  // was read in.
  return cp932 ? platform::Cp932ToUtf8(Cell(column, row)) : Cell(column, row);
}

const std::string& GridHolder::Id(std::size_t row) const { return row < ids.size() ? ids[row] : kEmpty; }

bool CaptionHolder::Has(std::string_view name) const {
  for (const auto& c : components) {
    if (c == name) return true;
  }
  return false;
}

std::string CaptionHolder::Caption(std::string_view name) const {
  const auto it = captions.find(std::string(name));
  return it == captions.end() ? std::string() : it->second;
}

GridHolder* GridForm::Find(std::string_view gridName) {
  // The pointer refers into the grids vector, so adding a grid later can invalidate it.
  for (auto& g : grids) {
    if (g.name == gridName) return &g;
  }
  return nullptr;
}

const GridHolder* GridForm::Find(std::string_view gridName) const {
  for (const auto& g : grids) {
    if (g.name == gridName) return &g;
  }
  return nullptr;
}

ReportHolders MakeDesignedHolders() {
  using namespace shared::snapshot;
  ReportHolders h;
  h.frmMain.formName = std::string(kMainForm);
  for (const auto& grid : kResultGrids) h.frmMain.grids.push_back(Designed(grid.name, grid.columns));
  h.frmSyukei.formName = std::string(kTotalsForm);
  // The hidden file-count grid is written but never read.
  for (const auto& grid : kTotalsGrids) {
    if (grid.name != kHiddenCountsGrid) h.frmSyukei.grids.push_back(Designed(grid.name, grid.columns));
  }
  h.frmYouryo.formName = std::string(kStandardsForm);
  h.frmYouryo.components = Names(kStandardsComponents);
  h.dlgVer.formName = std::string(kVersionForm);
  h.dlgVer.components = Names(kVersionComponents);
  h.dlgVer.captions["LabelVer"] = "Version";
  return h;
}

const GridHolder& ResultGrid(const ReportHolders& holders, int tab) {
  // Keeps the index tab - 1 within 0 to 5: tab 0 or 7 becomes 5 and reads index 4.
  if (tab < 1 || tab > 6) tab = 5;
  static const GridHolder kNone;
  const GridHolder* grid = holders.frmMain.Find(shared::snapshot::kResultGrids[static_cast<std::size_t>(tab - 1)].name);
  return grid ? *grid : kNone;
}

}  // namespace varnel::report
