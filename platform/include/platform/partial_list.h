#pragma once
// The mark of a shipped list that holds only part of the published one: a last line
// "#VARNEL-PARTIAL" (after "[EOF]" in the tables that have one). A list the user installs
// from the published tables carries no mark. Readers strip the mark, so it is never data,
// and a value missing from a marked list is told as a notice instead of an error.
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace varnel::platform {

inline constexpr std::string_view kPartialListMark = "#VARNEL-PARTIAL";

// Removes the mark when it is the last line of the text (empty lines after it aside,
// with or without its line end); true when it was there. The line end before the mark
// stays, so the line match of the last code still finds it.
VARNEL_PLATFORM_API bool StripPartialMark(std::string& text);
// The same on a file's lines (line ends already removed).
VARNEL_PLATFORM_API bool StripPartialMark(std::vector<std::string>& lines);

}  // namespace varnel::platform
