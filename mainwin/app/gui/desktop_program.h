#pragma once
// The desktop program: the windows, the interactive and registration modes. A start-up
// failure shows its reason in a box and ends the program.
#include <string>
#include <vector>

namespace varnel::mainwin {

// args without the program name; the process exit code (always 0).
int RunDesktopProgram(int argc, char** argv, const std::vector<std::string>& args);

// The same once the application object exists: the start-up, the windows and their loop.
int RunDesktopWindows(const std::vector<std::string>& args);

}  // namespace varnel::mainwin
