#pragma once
// Whole-number texts of settings, tables and plug-in counters.
#include <optional>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

// The whole text as a decimal int: an optional "+" or "-", then digits, nothing else (no
// blanks; callers trim what their format allows). Nullopt otherwise, or when out of range.
VARNEL_PLATFORM_API std::optional<int> ParseInt(std::string_view text);

}  // namespace varnel::platform
