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
#include "engine/result_grid_set.h"
#include "engine/run_context.h"
#include "engine/run_memo.h"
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
  // What the check run in hand asks of files again and again (run_memo.h).
  mutable RunMemo memo;

  Engine();
  explicit Engine(std::filesystem::path programFolder, UserInterface* ui = nullptr);

  UserInterface& Ui() { return ui ? *ui : nullUi_; }
  const shared::FindingCatalogue& Findings() const;
  // The check run in hand, as its CheckRun holds it; outside a run, a desktop run's.
  const RunContext& CurrentRun() const { return run_ ? *run_ : noRun_; }
  bool IsBatch() const { return CurrentRun().IsBatch(); }

  // For the life of the scope the engine's checks serve that run; the one before comes back
  // after it.
  class RunScope {
   public:
    RunScope(Engine& engine, const RunContext& run) : engine_(engine), before_(engine.run_) { engine.run_ = &run; }
    ~RunScope() { engine_.run_ = before_; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    Engine& engine_;
    const RunContext* before_;
  };

  // Paths beside the program and in the work folder.
  std::filesystem::path CheckFilePath(const std::string& name) const;   // CheckFile/<name>
  std::filesystem::path WorkPath(std::string_view windowsRel) const;    // WorkFolder + rel
  std::filesystem::path WorkCdPath(std::string_view windowsRel) const;  // WorkFolder + CD\ + rel
  std::filesystem::path MediaPath(const std::string& windowsRel) const; // MediaRoot + rel (as typed)
  // A file below root, a folder of the program folder, found as platform::FindPathNoCase finds
  // it.
  std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& root, std::string_view windowsRel) const;
  // DtdLib/<name> of the program folder, found without regard to case through a real folder;
  // nullopt when it is missing or empty, as no XML can be validated against it.
  std::optional<std::filesystem::path> ProgramDtd(std::string_view name) const;
  // The file a path of the program folder (a ProgramDtd, a probe) really is, links resolved;
  // empty when it cannot be resolved.
  std::filesystem::path ProgramFileTarget(const std::filesystem::path& file) const;
  // Whether a ProgramDtd file names no other file (no SYSTEM or PUBLIC identifier in it): a
  // parse that loads it then loads nothing else beside it.
  bool ProgramDtdStandsAlone(const std::filesystem::path& dtd) const;

 private:
  NullUserInterface nullUi_;
  const RunContext* run_ = nullptr;
  RunContext noRun_;
};

// Shows a box ("メッセージ", the error mark unless told otherwise) or, in batch mode, writes
// the failure reason.
void ReportFailure(Engine& engine, const std::string& text, platform::BoxIcon icon = platform::BoxIcon::Error);
// Batch: notes the reason the run cannot go on to the interface and writes it into the work
// folder's reason file (failure_reason.h); false when there is no work folder or it failed.
bool WriteFailureReason(Engine& engine, const std::string& reason);
// The findings limit at 9999 reached: the run stops, and says why.
void StopAtHardLimit(Engine& engine);

// Records the XML as checked on the medium in hand.
void RecordCheckedXml(Engine& engine, const std::string& xmlPath);
// The medium an earlier pass checked the XML on; 0 when none did.
int FindCheckedXmlMedia(const Engine& engine, const std::string& xmlPath);

}  // namespace varnel::engine
