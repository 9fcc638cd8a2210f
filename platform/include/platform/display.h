#pragma once
// Whether a program can show windows, and the windows of a program without a display (a
// server, a test run): Qt is told to draw off screen unless the environment already names
// a platform or a display.
#include <string>
#include <string_view>

#include "platform/export.h"

namespace varnel::platform {

VARNEL_PLATFORM_API void UseOffscreenWithoutDisplay();

// True where windows can be shown: always on Windows; elsewhere when the environment names
// the platform to draw on (QT_QPA_PLATFORM) or a Wayland display, or names an X display
// (DISPLAY) whose server answers.
VARNEL_PLATFORM_API bool HasDisplay();
// Why no window can be shown (Japanese, "" when one can): no display named, or the X server
// named does not answer.
VARNEL_PLATFORM_API std::string DisplayProblem();

// The exit code of a desktop program started where no window can be shown.
inline constexpr int kNoDisplayExitCode = 2;

// Tells on stderr that program cannot open its windows here, with hint (may be empty) on
// the next line; returns kNoDisplayExitCode.
VARNEL_PLATFORM_API int RefuseWithoutDisplay(std::string_view program, std::string_view hint);

}  // namespace varnel::platform
