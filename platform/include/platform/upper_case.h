#pragma once
// The two upper-casings in use, one implementation each.
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

// a-z only (the media tables).
VARNEL_PLATFORM_API std::string AsciiUpperCase(std::string_view utf8);
// Windows AnsiUpperCase under the Japanese code page: a-z, full-width ａ-ｚ, and the
// other lower-case letters with a CP932 upper-case form (Greek, Cyrillic).
VARNEL_PLATFORM_API std::string AnsiUpperCase(std::string_view utf8);
// Comparisons built on them.
VARNEL_PLATFORM_API bool EqualsAsciiNoCase(std::string_view a, std::string_view b);
VARNEL_PLATFORM_API bool EqualsAnsiNoCase(std::string_view a, std::string_view b);
// AsciiUpperCase(a) <=> AsciiUpperCase(b) as strings compare (bytes unsigned), without copies.
VARNEL_PLATFORM_API int CompareAsciiNoCase(std::string_view a, std::string_view b);

}  // namespace varnel::platform
