// The desktop program as a module of its own: the checking program loads it only when it
// opens its windows, so an unattended run never loads the window libraries.
#include "desktop_program.h"
#include "shared/plugin_abi.h"

extern "C" VARNEL_EXPORT int VarnelRunDesktopProgram(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return varnel::mainwin::RunDesktopProgram(argc, argv, args);
}
