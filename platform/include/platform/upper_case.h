#pragma once
// The two upper-casings in use, one implementation each.
#include <cstddef>
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

// a-z only (the media tables).
VARNEL_PLATFORM_API std::string AsciiUpperCase(std::string_view utf8);
// The same on n bytes in place, for a text written into place.
VARNEL_PLATFORM_API void AsciiUpperCaseInPlace(char* text, std::size_t n);
// Windows AnsiUpperCase under the Japanese code page: a-z, full-width ａ-ｚ, and the
// other lower-case letters with a CP932 upper-case form (Greek, Cyrillic).
VARNEL_PLATFORM_API std::string AnsiUpperCase(std::string_view utf8);
// Comparisons built on them.
VARNEL_PLATFORM_API bool EqualsAsciiNoCase(std::string_view a, std::string_view b);
VARNEL_PLATFORM_API bool EqualsAnsiNoCase(std::string_view a, std::string_view b);
// A hash of AnsiUpperCase(text), made without the copy when the text is ASCII.
VARNEL_PLATFORM_API std::size_t HashAnsiNoCase(std::string_view text);

// Hashed sets and maps of names compared as AnsiUpperCase compares them: keys are kept as
// given and looked up by std::string_view, so neither side is upper-cased into a copy.
struct AnsiNoCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return HashAnsiNoCase(text); }
};
struct AnsiNoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsAnsiNoCase(a, b); }
};
// AsciiUpperCase(a) <=> AsciiUpperCase(b) as strings compare (bytes unsigned), without copies;
// inline, as the listings sort with it.
inline int CompareAsciiNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;  // names sorted together share long prefixes
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 0x20);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 0x20);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace varnel::platform
