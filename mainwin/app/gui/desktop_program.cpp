/*
 * Brings the desktop program up in a fixed order and runs its event loop. The application object
 * comes first, then the window hooks, the single-instance lock, the data read from the program
 * folder and last the windows. A loading step that reports a failure shows its reason through
 * FailureBox and returns before VarnelApp is made.
 */
#include "desktop_program.h"

#include <QApplication>

#include <exception>
#include <memory>

#include "engine/finding.h"
#include "gui_common/qt_translations.h"
#include "gui_hooks.h"
#include "platform/display.h"
#include "platform/hooks.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "platform/temp_folder.h"
#include "platform/xml_reasons.h"
#include "shared/edition_registry.h"
#include "varnel_app.h"

namespace varnel::mainwin {

namespace {

// The hooks of the windows for the life of the program.
struct GuiHooksInstalled {
  GuiHooksInstalled() { InstallGuiHooks(); }
  ~GuiHooksInstalled() { RemoveGuiHooks(); }
  // A copy would take the hooks away when it was destroyed, while the program still runs.
  GuiHooksInstalled(const GuiHooksInstalled&) = delete;
  GuiHooksInstalled& operator=(const GuiHooksInstalled&) = delete;
};

void FailureBox(const std::string& reason) { platform::ShowMessage(reason, platform::BoxIcon::Error); }

}  // namespace

int RunDesktopProgram(int argc, char** argv, const std::vector<std::string>& args) {
  // Has to run before QApplication, which picks its Qt platform when it is constructed.
  platform::UseOffscreenWithoutDisplay();
  QApplication app(argc, argv);
  gui::InstallQtTranslations(app);
  return RunDesktopWindows(args);
}

int RunDesktopWindows(const std::vector<std::string>& args) {
  // Declared outside the try block so that the hooks are still installed for the boxes shown by
  // the catch blocks.
  GuiHooksInstalled hooks;
  try {
    // The work folder, the snapshot and the lock all live in the temporary folder.
    platform::UserTempFolder();
    // Held for the whole window loop; program is declared later and so is destroyed before the
    // lock is released.
    const auto lock = platform::SingleInstanceLock::TryAcquire("Varnel");
    if (!lock) {
      FailureBox("２重起動できません。");
      return 0;
    }
    if (const auto failure = shared::LoadEditions(platform::ProgramFolder())) {
      FailureBox(*failure);
      return 1;
    }
    if (const auto failure = engine::LoadFindingCatalogue(platform::ProgramFolder())) {
      FailureBox(*failure);
      return 1;
    }
    if (const auto failure = platform::LoadXmlReasons(platform::ProgramFolder())) {
      FailureBox(*failure);
      return 1;
    }
    VarnelApp program(args, platform::ProgramFolder());
    program.Start();
    QApplication::exec();
  } catch (const std::exception& e) {
    FailureBox(e.what());
  } catch (...) {
    FailureBox("処理中にエラーが発生しました。プログラムを終了します。");
  }
  return 0;
}

}  // namespace varnel::mainwin
