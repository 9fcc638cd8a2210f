// Varnel: the checking program. Three non-empty arguments run the unattended batch job;
// anything else starts the desktop program, loaded from the program folder on demand.
#include <iostream>
#include <string>
#include <vector>

#include "mainwin/app/batch_job.h"
#include "mainwin/app/command_line.h"
#include "platform/dynlib.h"
#include "platform/paths.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

namespace {

int RunDesktop(int argc, char** argv) {
  namespace platform = varnel::platform;
  std::string error;
  const auto module =
      platform::DynamicLibrary::Open(platform::ProgramFolder() / platform::PluginFileName("VarnelDesktop"), &error);
  using Entry = int (*)(int, char**);
  const Entry run = module ? module->Function<Entry>("VarnelRunDesktopProgram") : nullptr;
  if (!run) {
    // No window can be shown without the module: the reason goes to the console.
    std::cerr << "画面のプログラム(" << platform::PluginFileName("VarnelDesktop") << ")を読み込めません。"
              << error << "\n";
    return 1;
  }
  return run(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const varnel::mainwin::CommandLine line = varnel::mainwin::ParseCommandLine(args);
  if (line.mode == varnel::mainwin::RunMode::Batch) {
    return varnel::mainwin::BatchJob(line).Run();
  }
  return RunDesktop(argc, argv);
}
