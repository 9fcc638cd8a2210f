#include "design/report_list.h"

#include <limits>

#include "platform/int_text.h"
#include "platform/upper_case.h"

namespace varnel::design {
namespace {

// The digits of a size; a text that is not a number gives 0, a size beyond the
// record's 32-bit field its largest value.
std::int32_t SizeOf(std::string_view text) {
  if (!platform::IsDigits(text)) return 0;
  return platform::ParseInt(text).value_or(std::numeric_limits<std::int32_t>::max());
}

bool ParseMedium(std::string_view text, int* medium) {
  if (text.size() > 9 || !platform::IsDigits(text)) return false;
  *medium = *platform::ParseInt(text);
  return *medium >= 1;
}

}  // namespace

SizedFolderListIndex::SizedFolderListIndex(std::string_view folderList) {
  const std::string list = platform::AnsiUpperCase(folderList);
  for (std::size_t open = list.find('<'); open != std::string::npos; open = list.find('<', open + 1)) {
    const std::size_t close = list.find('>', open + 1);
    if (close == std::string::npos) break;
    const std::string_view item(list.data() + open + 1, close - open - 1);
    const std::size_t star = item.find('*');
    const std::size_t sizeStar = star == std::string_view::npos ? star : item.find('*', star + 1);
    int medium = 0;
    if (sizeStar == std::string_view::npos || !ParseMedium(item.substr(0, star), &medium)) continue;
    const Entry entry{medium, SizeOf(item.substr(sizeStar + 1))};
    auto [at, added] = first_.emplace(std::string(item.substr(star + 1, sizeStar - star - 1)), entry);
    if (!added && medium < at->second.medium) at->second = entry;
  }
}

SizedMedium SizedFolderListIndex::Find(std::string_view name, int mediaCount) const {
  if (mediaCount < 1 || name.empty() || name.find_first_of("<>*") != std::string_view::npos) return {};
  const auto at = first_.find(platform::AnsiUpperCase(name));
  if (at == first_.end() || at->second.medium > mediaCount) return {};
  return {at->second.medium, at->second.size};
}

SizedMedium FindReportFileMedium(std::string_view reportList, std::string_view name, int mediaCount) {
  return SizedFolderListIndex(reportList).Find(name, mediaCount);
}

}  // namespace varnel::design
