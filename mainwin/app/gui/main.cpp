// Varnel: the checking program.
#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui_hooks.h"
#include "mainwin/app/command_line.h"
#include "platform/hooks.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "varnel_app.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

int main(int argc, char** argv) {
#if !defined(_WIN32)
  // Without a display the program still runs (batch jobs on a server).
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
#endif
  QApplication app(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const bool batch = varnel::mainwin::ParseCommandLine(args).mode == varnel::mainwin::RunMode::Batch;
  varnel::mainwin::InstallGuiHooks(batch);

  auto lock = varnel::platform::SingleInstanceLock::TryAcquire("Varnel");
  if (!lock) {
    varnel::platform::ShowMessage("２重起動できません。", varnel::platform::BoxIcon::Error);
    varnel::mainwin::RemoveGuiHooks();
    return batch ? 1 : 0;
  }

  int code = 0;
  {
    varnel::mainwin::VarnelApp program(args, varnel::platform::ProgramFolder());
    program.Start();
    app.exec();
    code = program.ExitCode();
  }
  varnel::mainwin::RemoveGuiHooks();
  return code;
}
