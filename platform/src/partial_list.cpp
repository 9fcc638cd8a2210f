/*
 * Detects the partial-list mark at the end of a text or a list of lines and removes it, returning
 * whether it was there. Line ends or empty lines after the mark are tolerated; without a mark the
 * input stays unchanged.
 */
#include "platform/partial_list.h"

namespace varnel::platform {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool StripPartialMark(std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && IsLineEnd(text[end - 1])) --end;
  if (end < kPartialListMark.size()) return false;
  const std::size_t start = end - kPartialListMark.size();
  if (std::string_view(text).substr(start, kPartialListMark.size()) != kPartialListMark) return false;
  if (start > 0 && !IsLineEnd(text[start - 1])) return false;  // the mark must be a whole line
  // Cuts the line ends after the mark too; the one before it stays.
  text.erase(start);
  return true;
}

bool StripPartialMark(std::vector<std::string>& lines) {
  std::size_t last = lines.size();
  while (last > 0 && lines[last - 1].empty()) --last;
  if (last == 0 || lines[last - 1] != kPartialListMark) return false;
  lines.resize(last - 1);
  return true;
}

}  // namespace varnel::platform
