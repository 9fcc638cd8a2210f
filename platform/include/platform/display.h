#pragma once
// The windows of a program without a display (a server, a test run): Qt is told to draw
// off screen unless the environment already names a platform or a display.
#include "platform/export.h"

namespace varnel::platform {

VARNEL_PLATFORM_API void UseOffscreenWithoutDisplay();

}  // namespace varnel::platform
