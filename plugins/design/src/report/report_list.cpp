/*
 * Finds a listed file's medium and fits its size into the signed 32-bit record field.
 */
#include "design/report_list.h"

#include <limits>

#include "runtime/unique_list.h"

namespace varnel::design {

std::int32_t ReportFieldSize(std::uint64_t listedSize) {
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  // 3000000000 bytes become 2147483647 instead of wrapping to a negative number.
  return static_cast<std::int32_t>(listedSize > kLargest ? kLargest : listedSize);
}

SizedMedium FindReportFileMedium(std::string_view reportList, std::string_view name, int mediaCount) {
  const auto hit = runtime::SizedFolderListIndex(reportList).Find(name, mediaCount);
  return {hit.medium, ReportFieldSize(hit.size)};
}

}  // namespace varnel::design
