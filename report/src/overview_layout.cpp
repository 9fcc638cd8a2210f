#include "report/overview_layout.h"

#include <algorithm>

#include "report/text_fit.h"

namespace varnel::report {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> IndexLines(const std::string& value) {
  return BreakLines(value, kOverviewValueWidth - 2 * kCellPadX, kOverviewValuePoints);
}

int IndexLineCount(const std::string& value) { return static_cast<int>(IndexLines(value).size()); }

int IndexLinePitch(int lines) { return lines <= 5 ? 14 : lines <= 10 ? 13 : 12; }

int IndexTextHeight(int lines) {
  if (lines < 1) lines = 1;
  return 11 + IndexLinePitch(lines) * (lines - 1);
}

int IndexRowBottom(int top, int lines) { return top + IndexTextHeight(lines) + 6; }
int IndexRowBottom(int top, const std::string& value) { return IndexRowBottom(top, IndexLineCount(value)); }

std::vector<OverviewCarry> PutIndexStrings(const OverviewContent& content, const std::vector<OverviewCarry>& carry,
                                           int& counter, std::vector<OverviewRow>* rows) {
  const std::size_t templateRows = content.labels.size();
  const bool continues = !carry.empty();
  const std::size_t items = continues ? carry.size() : templateRows;
  std::vector<OverviewCarry> next;
  int bottom = 0;
  bool overflowed = false;  // a counted row did not fit
  bool full = false;        // the first row filled the page: everything after it waits
  for (std::size_t r = 1; r <= templateRows; ++r) {
    const bool carried = continues && r <= carry.size();
    const OverviewCarry entry = carried ? carry[r - 1] : OverviewCarry{content.labels[r - 1], {}, false};
    const bool begun = !entry.rest.empty();
    OverviewRow row;
    bool counted = false;
    bool placed = false;
    if (!full && bottom <= kOverviewRowLimit && r <= items) {
      const std::string name = Trimmed(entry.label);
      const auto found = content.values.find(name);
      row.label = entry.label;
      row.value = found == content.values.end() ? std::string() : found->second;
      if (begun) {
        row.lines = entry.rest;
        row.checked = entry.checked;
        row.continued = true;
      } else {
        row.lines = IndexLines(row.value);
        const auto at = static_cast<std::size_t>(counter);
        row.checked = content.visualCheckMode && at < content.flags.size() && content.flags[at];
        ++counter;
        counted = true;
        if (!content.switchedOffLabel.empty() && name == content.switchedOffLabel) continue;
      }
      row.top = bottom > 0 ? bottom : kOverviewFirstRowTop;
      bottom = IndexRowBottom(row.top, static_cast<int>(row.lines.size()));
      if (r == 1 && bottom > kOverviewRowLimit) {
        // Taller than a whole page: the lines that fit print here, the rest goes on at the
        // top of the next page, so that no line is lost and the overview ends.
        std::size_t fit = 1;
        while (fit < row.lines.size() && IndexRowBottom(row.top, static_cast<int>(fit) + 1) <= kOverviewRowLimit) ++fit;
        next.push_back({entry.label, std::vector<std::string>(row.lines.begin() + static_cast<long>(fit), row.lines.end()),
                        row.checked});
        row.lines.resize(fit);
        bottom = IndexRowBottom(row.top, static_cast<int>(fit));
        full = true;
      }
      row.height = bottom - row.top;
      placed = bottom <= kOverviewRowLimit;
    }
    if (placed) {
      if (rows) rows->push_back(std::move(row));
      continue;
    }
    // Left for the next page: the items of a first page and those carried to this one.
    if (!continues || carried) next.push_back({entry.label, {}, false});
    if (!overflowed && counted) --counter;
    overflowed = overflowed || counted;
  }
  return next;
}

std::vector<std::vector<OverviewRow>> LayOutOverview(const OverviewContent& content) {
  std::vector<std::vector<OverviewRow>> pages;
  std::vector<OverviewCarry> carry;
  int counter = 0;
  // Every page prints at least one line of its first row; the bound only guards that promise.
  std::size_t bound = content.labels.size();
  for (const auto& [label, value] : content.values) bound += static_cast<std::size_t>(IndexLineCount(value));
  do {
    pages.emplace_back();
    carry = PutIndexStrings(content, carry, counter, &pages.back());
  } while (!carry.empty() && pages.size() <= bound);
  return pages;
}

}  // namespace varnel::report
