// Security findings of an encryption dictionary.
#include <cstdint>
#include <optional>

#include "engine/pdf_inspect.h"
#include "platform/int_text.h"

namespace varnel::engine::pdf {
namespace {

// The digits right after "/P -" as the negative permission value, in 64 bits so that
// "/P -2147483648" cannot overflow. Nullopt when no number follows.
std::optional<std::int64_t> PermissionValue(std::string_view section) {
  const std::size_t from = section.find("/P -") + 3;  // the "-" is the number's sign
  std::size_t end = from + 1;
  while (end < section.size() && section[end] >= '0' && section[end] <= '9') ++end;
  return platform::ParseInt64(section.substr(from, end - from));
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
