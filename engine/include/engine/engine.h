#pragma once
// The check engine of one program run: the run state, the result lists, the options
// the user chose, the user interface and the program folder (injectable for tests).
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/message_tables.h"
#include "engine/plugin_session.h"
#include "engine/result_grids.h"
#include "engine/run_arguments.h"
#include "engine/run_options.h"
#include "engine/user_interface.h"
#include "platform/hooks.h"

namespace varnel::shared {
class FindingCatalogue;
}

namespace varnel::engine {

// A user interface that does nothing (tests, and before the GUI is up).
class NullUserInterface : public UserInterface {
 public:
  bool IsBatch() const override { return false; }
  void SetProgressText(const std::string&, const std::string&, const std::string&) override {}
  void ShowProgress(bool) override {}
  void SetMainWindowEnabled(bool) override {}
  void KeepResponsive() override {}
};

struct Engine {
  EngineState state;
  // What the run in hand was started with; the run sets it as it starts.
  RunArguments request;
  ResultGrids grids;
  RunOptions options;
  // Where the plug-ins, Morvath, CheckFile\ and DtdLib\ lie.
  std::filesystem::path programFolder;
  UserInterface* ui = nullptr;
  // How long the outside scan of one medium may take before it is stopped as failed.
  std::chrono::milliseconds outsideScanTimeLimit{600'000};

  // Fill the PDF, CAD and 測量図面 lists of a stopped run; set by the checks that own them.
  std::function<void(Engine&)> fillStoppedLists;
  // The message tables of the findings lists (findings.h).
  MessageTables messages;
  // The catalogue the findings of the run are listed by; the process's (shared::Findings())
  // when none is given.
  const shared::FindingCatalogue* findings = nullptr;
  // The not-run notices this run has written (checks_not_built.h).
  std::set<std::string> notRunNoted;
  // The plug-ins loaded and the result store held open during a run (plugin_session.h).
  PluginSession plugins;

  Engine();
  explicit Engine(std::filesystem::path programFolder, UserInterface* ui = nullptr);

  UserInterface& Ui() { return ui ? *ui : nullUi_; }
  const shared::FindingCatalogue& Findings() const;
  bool IsBatch() const { return request.batch.has_value(); }

  // Paths beside the program and in the work folder.
  std::filesystem::path CheckFilePath(const std::string& name) const;   // CheckFile/<name>
  std::filesystem::path WorkPath(std::string_view windowsRel) const;    // WorkFolder + rel
  std::filesystem::path WorkCdPath(std::string_view windowsRel) const;  // WorkFolder + CD\ + rel
  std::filesystem::path MediaPath(const std::string& windowsRel) const; // MediaRoot + rel (as typed)
  // DtdLib/<name> of the program folder, found without regard to case through a real folder;
  // nullopt when it is missing or empty, as no XML can be validated against it.
  std::optional<std::filesystem::path> ProgramDtd(std::string_view name) const;

 private:
  NullUserInterface nullUi_;
};

// Shows a box ("メッセージ", the error mark unless told otherwise) or, in batch mode, writes
// the failure reason.
void ReportFailure(Engine& engine, const std::string& text, platform::BoxIcon icon = platform::BoxIcon::Error);
// The findings limit at 9999 reached: the run stops, and says why.
void StopAtHardLimit(Engine& engine);

}  // namespace varnel::engine
