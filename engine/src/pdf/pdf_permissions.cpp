// Security findings of an encryption dictionary.
#include <cstdint>
#include <optional>

#include "engine/pdf_inspect.h"
#include "platform/int_text.h"

namespace varnel::engine::pdf {
namespace {

bool IsPdfBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The permission entry: the key /P, blanks, and a number ("/P44", "/P-44" or "/Perms" is a
// name of its own).
struct PermissionEntry {
  bool found = false;
  std::optional<std::int32_t> value;  // nullopt: no number a 32-bit value can be
};

// The value is the 32 bits of the permission flags, which writers write signed
// ("/P -2056", as qpdf and Acrobat) or unsigned ("/P 4294965240", as Ghostscript): read as
// PDF readers read it, either is the same signed value.
PermissionEntry PermissionOf(std::string_view section) {
  for (std::size_t at = section.find("/P"); at != std::string_view::npos; at = section.find("/P", at + 2)) {
    std::size_t pos = at + 2;
    while (pos < section.size() && IsPdfBlank(section[pos])) ++pos;
    if (pos >= section.size()) break;
    const char first = section[pos];
    const bool sign = first == '-' || first == '+';
    if (pos == at + 2 || (!sign && !IsDigit(first))) continue;
    PermissionEntry entry;
    entry.found = true;
    const std::size_t from = sign ? pos + 1 : pos;
    std::size_t end = from;
    while (end < section.size() && IsDigit(section[end]) && end - from <= 11) ++end;
    if (end == from || (end < section.size() && IsDigit(section[end]))) return entry;
    const std::optional<std::int64_t> magnitude = platform::ParseInt64(section.substr(from, end - from));
    if (!magnitude) return entry;
    const std::int64_t value = first == '-' ? -*magnitude : *magnitude;
    if (value < INT32_MIN || value > static_cast<std::int64_t>(UINT32_MAX)) return entry;
    entry.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return entry;
  }
  return {};
}

}  // namespace

std::vector<int> ReadPdfPermissions(std::string_view section) {
  if (section.find("/SubFilter") != std::string_view::npos) return {17};
  if (section.find("/Filter") == std::string_view::npos || section.find("/Standard") == std::string_view::npos) return {};
  const PermissionEntry entry = PermissionOf(section);
  if (!entry.found) return {};

  std::vector<int> codes = {3};
  if (!entry.value) return codes;
  const std::int64_t p = *entry.value;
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
