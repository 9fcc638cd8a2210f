#pragma once
// Which overview item goes into which row of an overview page, how tall each row is and
// which items are carried to the next page. Positions are in the page's units (pixels of
// an A4 landscape sheet at 96 dpi), growing downward.
#include <map>
#include <string>
#include <vector>

namespace varnel::report {

// Top of the first row and the top of the page-number field, the lowest a row may reach.
inline constexpr int kOverviewFirstRowTop = 135;
inline constexpr int kOverviewRowLimit = 710;
// The value box of a row: its left edge, width and type size.
inline constexpr int kOverviewValueLeft = 264;
inline constexpr int kOverviewValueWidth = 692;
inline constexpr double kOverviewValuePoints = 9;

// The lines of a value as its box prints them: its line breaks, and the wraps of a line
// wider than the box. A value without any text has one blank line.
std::vector<std::string> IndexLines(const std::string& value);
int IndexLineCount(const std::string& value);
// Height of the text of n lines, and the distance between its lines.
int IndexTextHeight(int lines);
int IndexLinePitch(int lines);
// Bottom of a row placed at top (its borders are the text height + 6).
int IndexRowBottom(int top, int lines);
int IndexRowBottom(int top, const std::string& value);

struct OverviewContent {
  std::vector<std::string> labels;              // the template's rows, in order
  std::map<std::string, std::string> values;    // by trimmed label
  std::string switchedOffLabel;                 // the row the edition leaves out; empty for none
  std::vector<bool> flags;                      // visual-check flags, one per template row
  bool visualCheckMode = false;
};

struct OverviewRow {
  std::string label;
  std::string value;               // the item's whole value
  std::vector<std::string> lines;  // the lines of it this row prints
  bool continued = false;          // goes on with lines a row of the page before printed
  int top = 0;     // of the row's borders
  int height = 0;  // of the row's borders
  bool checked = false;
};

// What one page hands to the next: the labels of the items that did not fit, in order. The
// first may be the rest of a value taller than a whole page, which goes on there.
struct OverviewCarry {
  std::string label;
  std::vector<std::string> rest;  // lines still to print; empty for an item not begun
  bool checked = false;           // the mark of an item begun
};

// Fills one page: the rows printed, in order. carry is the previous page's carry list
// (empty for the first page); counter the items placed so far over all pages. Returns the
// new carry list; another page follows while it is not empty.
std::vector<OverviewCarry> PutIndexStrings(const OverviewContent& content, const std::vector<OverviewCarry>& carry,
                                           int& counter, std::vector<OverviewRow>* rows);

// Every page of the overview.
std::vector<std::vector<OverviewRow>> LayOutOverview(const OverviewContent& content);

}  // namespace varnel::report
