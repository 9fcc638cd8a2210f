#pragma once
// Whole-number texts of settings, tables, arguments, work files and plug-in counters:
// the one decimal parser of the system.
#include <cstdint>
#include <optional>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

// The whole text as a decimal int: an optional "+" or "-", then digits, nothing else (no
// blanks; callers trim what their format allows). Nullopt otherwise, or when out of range.
VARNEL_PLATFORM_API std::optional<int> ParseInt(std::string_view text);
// The same in 64 bits.
VARNEL_PLATFORM_API std::optional<std::int64_t> ParseInt64(std::string_view text);

// True when text is one or more decimal digits and nothing else (no sign).
VARNEL_PLATFORM_API bool IsDigits(std::string_view text);

}  // namespace varnel::platform
