#pragma once
// Lines for whoever looks into a run, written to stderr only while VARNEL_DEBUG is "1" in
// the environment: what the program chose and why, and each finding of the lists beside its
// id; never a failure reason, which has its own way out.
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

VARNEL_PLATFORM_API bool DebugEnabled();
// One line (a line end is added).
VARNEL_PLATFORM_API void DebugLine(std::string_view text);

}  // namespace varnel::platform
