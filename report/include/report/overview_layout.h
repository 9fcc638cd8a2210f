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

// Lines of a value box; a value without any line has one blank line.
int IndexLineCount(const std::string& value);
// Height of the text of n lines.
int IndexTextHeight(int lines);
// Bottom of a row placed at top (its borders are the text height + 6).
int IndexRowBottom(int top, const std::string& value);
// Cuts the value before its last "、" and drops its line breaks while the row reaches
// below limit; returns the row's bottom.
int ShortenIndexValue(std::string& value, int top, int limit);

struct OverviewContent {
  std::vector<std::string> labels;              // the template's rows, in order
  std::map<std::string, std::string> values;    // by trimmed label
  std::string switchedOffLabel;                 // the row the edition leaves out; empty for none
  std::vector<bool> flags;                      // visual-check flags, one per template row
  bool visualCheckMode = false;
};

struct OverviewRow {
  std::string label;
  std::string value;
  int top = 0;     // of the row's borders
  int height = 0;  // of the row's borders
  bool checked = false;
};

// Fills one page: the rows printed, in order. carry is the previous page's carry list
// (empty for the first page); counter the items placed so far over all pages. Returns the
// new carry list; another page follows while it is not empty.
std::vector<std::string> PutIndexStrings(const OverviewContent& content, const std::vector<std::string>& carry,
                                         int& counter, std::vector<OverviewRow>* rows);

// Every page of the overview.
std::vector<std::vector<OverviewRow>> LayOutOverview(const OverviewContent& content);

}  // namespace varnel::report
