// Varnel: the checking program. Three non-empty arguments run the unattended batch job;
// anything else starts the desktop program, loaded from the program folder on demand.
#include <string>
#include <vector>

#include "mainwin/app/batch_job.h"
#include "mainwin/app/command_line.h"
#include "platform/dynlib.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const varnel::mainwin::CommandLine line = varnel::mainwin::ParseCommandLine(args);
  if (line.mode == varnel::mainwin::RunMode::Batch) return static_cast<int>(varnel::mainwin::BatchJob(line).Run());
  return varnel::platform::RunProgramModule("VarnelDesktop", "VarnelRunDesktopProgram", argc, argv);
}
