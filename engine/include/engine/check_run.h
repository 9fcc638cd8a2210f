#pragma once
// The owner of a check run: asks for (or, in batch mode, computes) each medium in turn,
// prepares the run before the first one, calls the engine's checks for each medium in their
// fixed order with the cancel tests between them, and after the last medium runs the
// checks that need every medium, fills the result lists and hands the run over. The
// desktop program and the batch job are its hosts (check_run_host.h).
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boring_runs.h"
#include "engine/check_run_host.h"
#include "engine/corv_bimcim.h"
#include "engine/declared_folders.h"
#include "engine/dir_table.h"
#include "engine/document_check_runs.h"
#include "engine/engine.h"
#include "engine/file_counts.h"
#include "engine/finding.h"
#include "engine/run_context.h"
#include "engine/staging.h"
#include "shared/folder_layout.h"

namespace varnel::engine {

enum class RunOutcome {
  NotStarted,  // the medium dialog was cancelled for the first medium
  Stopped,     // the run ended early (cancel, refusal, failure)
  Completed,   // every step ran and the results are shown
};

// The tables the checks of a run keep from one medium to the next and after the last.
struct RunCheckTables {
  // The file counts of each medium, for the totals view.
  FileCountTables fileCounts;
  // The layer rule tables, the drawing information and the layer results.
  DocumentCheckTables documentChecks;
  // What the media hold of the CORV and BIM/CIM folders.
  CorvBimCimState corvBimCim;
  // The registration mode's rules (its table is argument 4, or the shipped one).
  std::vector<TRegChk> regChkRules;
  // The folders and files a set of an old edition must hold, marked by every medium.
  DirTable dirTable;
  // The folders the management files name, for a set of edition H2005 or later.
  DeclaredFolderTable declaredFolders;
  // The XMLs and DTDs of the set's kind and the folders of the staging copy under CD\.
  StagingTables staging;
  // The DTDs the boring data files of every medium so far name.
  BoringDtdTable boringDtds;
  // The folder names of the staged photo and survey files, after the last medium.
  StagedFolderTexts stagedFolderTexts;
};

class CheckRun {
 public:
  CheckRun(Engine& engine, CheckRunHost& host);
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  // One whole check run.
  RunOutcome Run(const RunArguments& arguments);
  bool Running() const { return running_; }

  // The run preparation before the first medium; false stops the run.
  bool InitCheckRun();

  // The file counts of each medium of the last run, for the totals view.
  const FileCountTables& FileCounts() const { return tables_.fileCounts; }
  // The registration mode's rules of the last run: the findings they name block the hand-over.
  const std::vector<TRegChk>& RegistrationRules() const { return tables_.regChkRules; }
  // The staging tables of the last run: loaded with its first medium.
  const StagingTables& Staging() const { return tables_.staging; }

 private:
  enum class Pass { NextMedium, AskAgain, LastMediumDone, Ended };

  // The main window's controls, disabled from the run's preparation on; given back once,
  // when the results are shown or however else the run ends.
  class MainWindowLock {
   public:
    explicit MainWindowLock(Engine& engine);
    ~MainWindowLock();
    MainWindowLock(const MainWindowLock&) = delete;
    MainWindowLock& operator=(const MainWindowLock&) = delete;

   private:
    Engine& engine_;
  };
  // Marks the run active; on every way out of it, an exception too, unlocks the window.
  class ActiveRun {
   public:
    explicit ActiveRun(CheckRun& run);
    ~ActiveRun();
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;

   private:
    CheckRun& run_;
  };

  Pass RunMediumPass(std::string& firstKind);
  Pass RunXmlLoop();
  RunOutcome AfterLastMedium();
  bool AskForMedium(Pass* ended);
  bool CancelTest();
  void Interrupted();
  void Fail(const std::string& text);
  bool BatchMayRetry();
  // Batch: the management file is not where the medium was looked for; names the path
  // and, in a job of several media, the medium.
  std::string NoIndexReason() const;
  // Batch: the management-file pattern of the request ("" otherwise).
  const std::string& BatchPattern() const;
  // A finding of the file-structure list about a file: with its medium number in a set of
  // several media (onMedium), without it otherwise.
  void AddFileFinding(std::string_view id, std::string_view onMedium, int mediaNo, const std::string& file);
  void AddFinding(Finding finding);

  Engine& engine_;
  CheckRunHost& host_;
  RunCheckTables tables_;
  // What the run in hand was asked to do, built once as it starts; the checks read it
  // through the engine while it runs.
  RunContext context_;
  std::optional<MainWindowLock> windowLock_;
  bool running_ = false;
  int batchMediaCounter_ = 1;
  std::set<std::string> rejectedPaths_;
  // Batch: a medium was refused and the next number is tried; when that one is not there,
  // the reason the medium was refused for stays the job's reason.
  bool retryingAfterRefusal_ = false;
  // Batch: the management file of the pass as the user wrote it, for the messages.
  std::string shownIndexPath_;
  RunOutcome endedWith_ = RunOutcome::Stopped;
};

inline constexpr std::string_view kTemplateStoreName = shared::work::kResultStoreTemplate;
inline constexpr std::string_view kResultStoreName = shared::work::kResultStore;

}  // namespace varnel::engine
