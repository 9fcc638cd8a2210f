// Security findings of an encryption dictionary.
#include <cstdint>
#include <optional>

#include "engine/pdf_inspect.h"

namespace varnel::engine::pdf {
namespace {

// The digits right after "/P -" as the negative permission value, in 64 bits so that
// "/P -2147483648" cannot overflow. Nullopt when no number follows.
std::optional<std::int64_t> PermissionValue(std::string_view section) {
  const std::size_t pos = section.find("/P -");
  std::size_t i = pos + 4;
  std::uint64_t magnitude = 0;
  bool any = false;
  for (; i < section.size() && section[i] >= '0' && section[i] <= '9'; ++i) {
    const unsigned digit = unsigned(section[i] - '0');
    if (magnitude > (std::uint64_t(1) << 63) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
    if (magnitude > (std::uint64_t(1) << 63)) return std::nullopt;
    any = true;
  }
  if (!any) return std::nullopt;
  if (magnitude == (std::uint64_t(1) << 63)) return INT64_MIN;
  return -static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::vector<int> ReadPdfPermissions(std::string_view section) {
  if (section.find("/SubFilter") != std::string_view::npos) return {17};
  if (section.find("/Filter") == std::string_view::npos || section.find("/Standard") == std::string_view::npos ||
      section.find("/P -") == std::string_view::npos)
    return {};

  std::vector<int> codes = {3};
  const auto value = PermissionValue(section);
  if (!value) return codes;
  const std::int64_t p = *value;
  auto clear = [p](std::int64_t bit) { return (p & bit) == 0; };

  bool raised[18] = {};
  if (clear(4)) raised[4] = true;
  if (clear(8)) {
    raised[5] = true;
    if (clear(256)) raised[14] = raised[15] = raised[16] = true;
    if (clear(1024)) raised[10] = true;
  }
  if (clear(16)) {
    if (p > -128) raised[6] = true;
    if (p <= -128) raised[11] = true;
    if (clear(512)) {
      raised[12] = true;
      raised[6] = false;
    }
  }
  if (clear(32)) {
    if (p >= -128) raised[7] = true;
    if (p <= -128) raised[13] = true;
  }
  for (int code = 4; code <= 17; ++code)
    if (raised[code]) codes.push_back(code);
  return codes;
}

}  // namespace varnel::engine::pdf
