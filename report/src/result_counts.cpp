/*
 * Counts the rows, errors and cautions of the result grids and puts coordinates into degrees,
 * minutes and seconds.
 */
#include "report/result_counts.h"

#include "platform/int_text.h"
#include "shared/finding_catalogue.h"

namespace varnel::report {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The rows whose finding has the severity, as the catalogue gives it for their ids.
int CountOf(const ReportHolders& holders, int tab, shared::Severity severity) {
  const GridHolder& grid = ResultGrid(holders, tab);
  const shared::FindingSeverities& findings = shared::Severities();
  int count = 0;
  // Row 0 is the heading.
  for (std::size_t row = 1; row < grid.RowCount(); ++row) {
    if (findings.Of(grid.Id(row)) == severity) ++count;
  }
  return count;
}

// White space as the coordinate fields may carry it, the full-width blank included.
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // These are the UTF-8 bytes of the full-width blank, skipped together.
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
      i += 3;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= ' ') {
      ++i;
      continue;
    }
    out += text[i++];
  }
  return out;
}

bool IsWholeNumber(const std::string& text) { return platform::ParseInt(text).has_value(); }

}  // namespace

int CountResultRows(const ReportHolders& holders, int tab) {
  const GridHolder& grid = ResultGrid(holders, tab);
  if (grid.RowCount() == 0) return 0;
  int n = static_cast<int>(grid.RowCount()) - 1;
  // A lone row under the heading counts as no result when its first cell is empty.
  if (grid.RowCount() == 2) n = grid.Cell(0, 1).empty() ? 0 : 1;
  if (grid.Id(1) == shared::kNormalEndFinding) n = 0;
  const auto& last = grid.cells.back();
  // A closing row with ユーザ in its last column is not counted: a grid of 12 rows, heading included,
  // gives 10. The test of n keeps the count from going below 0.
  if (!last.empty() && n > 0 && Contains(grid.Text(last.size() - 1, grid.RowCount() - 1), "ユーザ")) --n;
  return n;
}

int CountErrorRows(const ReportHolders& holders, int tab) { return CountOf(holders, tab, shared::Severity::Error); }
int CountCautionRows(const ReportHolders& holders, int tab) { return CountOf(holders, tab, shared::Severity::Notice); }

std::string FormatDmsCoordinate(const std::string& text) {
  const std::string t = WithoutBlanks(text);
  if (t.empty() || t == "0") return "記載されてない";
  // Must come before the digits are split, or it would print as 9999°99′99″.
  if (t == "99999999") return "該当なし";
  if (!IsWholeNumber(t) || t.size() < 5) return "記載されてない";
  const std::size_t n = t.size();
  // The last two digits are the seconds and the two before them the minutes: 1384530 gives
  // 138°45′30″. The minimum of 5 characters leaves at least one for the degrees.
  return t.substr(0, n - 4) + "°" + t.substr(n - 4, 2) + "′" + t.substr(n - 2) + "″";
}

bool IsCoordinateGiven(const std::string& text) {
  const std::string t = WithoutBlanks(text);
  return !t.empty() && t != "0" && t != "99999999" && IsWholeNumber(t);
}

}  // namespace varnel::report
