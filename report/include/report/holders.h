#pragma once
// The parts of the main program's windows that the snapshot carries, kept under the
// main program's component names. They are read by the CSV output and the pages.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::report {

// A string grid: row 0 is the heading row as the main program wrote it.
struct GridHolder {
  std::string name;                              // component name ("SGrid1")
  std::vector<std::vector<std::string>> cells;   // [row][column], UTF-8 unless cp932
  // The cells are the snapshot's CP932 bytes as read, for a run that writes only the CSV
  // report, which holds them as they are: no conversion to UTF-8 and back.
  bool cp932 = false;
  // A result list: the catalogue id of each row's finding (shared/finding_catalogue.h), by
  // row; none on the heading row, on a row beyond them, and on other grids.
  std::vector<std::string> ids;

  std::size_t RowCount() const { return cells.size(); }
  std::size_t ColumnCount() const { return cells.empty() ? 0 : cells.front().size(); }
  // Empty for a cell outside the grid.
  const std::string& Cell(std::size_t column, std::size_t row) const;
  const std::string& Id(std::size_t row) const;
  // A cell as UTF-8, whatever form the grid holds.
  std::string Text(std::size_t column, std::size_t row) const;
};

// Captions of the labels and panels of one window.
struct CaptionHolder {
  std::string formName;                     // "FrmYouryo", "DlgVer"
  std::vector<std::string> components;      // every label and panel, in component order
  std::map<std::string, std::string> captions;

  bool Has(std::string_view name) const;
  // Empty for an unknown component.
  std::string Caption(std::string_view name) const;
};

// A window holding string grids.
struct GridForm {
  std::string formName;            // "FrmMain", "FrmSyukei"
  std::vector<GridHolder> grids;   // in component order

  GridHolder* Find(std::string_view gridName);
  const GridHolder* Find(std::string_view gridName) const;
};

struct ReportHolders {
  GridForm frmMain;
  GridForm frmSyukei;
  CaptionHolder frmYouryo;
  CaptionHolder dlgVer;
  // The totals view is there to print. A run stopped before its end hands over none, and
  // its report then holds no totals, management-file or file-presence pages.
  bool totalsCarried = true;
  // The first result list the snapshot lacked (its file name), "" when every one came: a
  // batch report without it would pass over its findings.
  std::string missingResultList;
};

// The holders as designed, before any snapshot is read.
ReportHolders MakeDesignedHolders();

// Result tab 1..6 -> grid of FrmMain; any other number is tab 5.
const GridHolder& ResultGrid(const ReportHolders& holders, int tab);

}  // namespace varnel::report
