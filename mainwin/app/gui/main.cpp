// Varnel: the checking program. Three non-empty arguments run the unattended batch job;
// anything else starts the desktop program, loaded from the program folder on demand, and
// only where a window can be shown.
#include <cstdio>
#include <string>
#include <vector>

#include "mainwin/app/batch_job.h"
#include "mainwin/app/command_line.h"
#include "platform/display.h"
#include "platform/dynlib.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/user_settings.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

int main(int argc, char** argv) {
  namespace mainwin = varnel::mainwin;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  switch (mainwin::InfoRequestOf(args)) {
    case mainwin::InfoRequest::Help:
      std::fputs(mainwin::BatchUsageText().c_str(), stdout);
      return 0;
    case mainwin::InfoRequest::Version:
      std::fputs(mainwin::VersionText().c_str(), stdout);
      return 0;
    case mainwin::InfoRequest::None:
      break;
  }
  // The batch job and the desktop program (and the plug-ins they load) read the program
  // folder's settings with the user's copy over them; the desktop saves there when it must.
  varnel::platform::LayerUserSettings(varnel::platform::ProgramFolder() / "Kankyo.ini");
  const mainwin::CommandLine line = mainwin::ParseCommandLine(args);
  if (line.mode == mainwin::RunMode::Batch) {
    // The job is done and closed (its lock and work folders with it) before the process ends.
    const int code = static_cast<int>(mainwin::BatchJob(line).Run());
    return varnel::platform::EndProcess(code);
  }
  // A window nobody can see would wait for ever.
  if (!varnel::platform::HasDisplay()) return varnel::platform::RefuseWithoutDisplay("Varnel", mainwin::kBatchHint);
  return varnel::platform::RunProgramModule("VarnelDesktop", "VarnelRunDesktopProgram", argc, argv);
}
