#include "report/overview_layout.h"

#include <algorithm>

namespace varnel::report {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

constexpr const char* kComma = "、";

}  // namespace

int IndexLineCount(const std::string& value) {
  int lines = 1;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\n' && i + 1 < value.size()) ++lines;
    // A lone CR breaks a line too; CR LF is one break.
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] != '\n') ++lines;
  }
  return lines;
}

int IndexTextHeight(int lines) {
  if (lines < 1) lines = 1;
  const int step = lines <= 5 ? 14 : lines <= 10 ? 13 : 12;
  return 11 + step * (lines - 1);
}

int IndexRowBottom(int top, const std::string& value) { return top + IndexTextHeight(IndexLineCount(value)) + 6; }

int ShortenIndexValue(std::string& value, int top, int limit) {
  int bottom = IndexRowBottom(top, value);
  while (bottom > limit) {
    const auto comma = value.rfind(kComma);
    if (comma == std::string::npos) break;
    value.erase(comma);
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
    bottom = IndexRowBottom(top, value);
  }
  return bottom;
}

std::vector<std::string> PutIndexStrings(const OverviewContent& content, const std::vector<std::string>& carry,
                                         int& counter, std::vector<OverviewRow>* rows) {
  const std::size_t templateRows = content.labels.size();
  // A carry list of every row (the first row did not fit) continues as well: its first row
  // is then cut to the page, so that the overview ends.
  const bool continues = !carry.empty();
  const std::size_t items = carry.empty() ? templateRows : carry.size();
  std::vector<std::string> next;
  int bottom = 0;
  bool overflowed = false;
  for (std::size_t r = 1; r <= templateRows; ++r) {
    const bool carried = continues && r <= carry.size();
    const std::string label = carried ? carry[r - 1] : content.labels[r - 1];
    OverviewRow row;
    bool counted = false;
    if (bottom <= kOverviewRowLimit && r <= items) {
      const std::string name = Trimmed(label);
      const auto found = content.values.find(name);
      row.label = label;
      row.value = found == content.values.end() ? std::string() : found->second;
      const auto at = static_cast<std::size_t>(counter);
      row.checked = content.visualCheckMode && at < content.flags.size() && content.flags[at];
      ++counter;
      counted = true;
      if (!content.switchedOffLabel.empty() && name == content.switchedOffLabel) continue;
      row.top = bottom > 0 ? bottom : kOverviewFirstRowTop;
      bottom = IndexRowBottom(row.top, row.value);
      if (carried && r == 1) {
        bottom = ShortenIndexValue(row.value, row.top, kOverviewRowLimit);
        // Taller than a page and nothing left to cut at: clipped at the page foot, so
        // that the overview ends.
        bottom = std::min(bottom, kOverviewRowLimit);
      }
      row.height = bottom - row.top;
    }
    if (bottom > kOverviewRowLimit || r > items) {
      if (!continues || carried) next.push_back(label);
      if (!overflowed && counted) --counter;
      overflowed = overflowed || counted;
      continue;
    }
    if (rows) rows->push_back(std::move(row));
  }
  return next;
}

std::vector<std::vector<OverviewRow>> LayOutOverview(const OverviewContent& content) {
  std::vector<std::vector<OverviewRow>> pages;
  std::vector<std::string> carry;
  int counter = 0;
  // Every page places at least its first row; the bound only guards that promise.
  do {
    pages.emplace_back();
    carry = PutIndexStrings(content, carry, counter, &pages.back());
  } while (!carry.empty() && pages.size() <= content.labels.size());
  return pages;
}

}  // namespace varnel::report
