#pragma once
// The owner of a check run: asks for (or, in batch mode, computes) each medium in turn,
// prepares the run before the first one, calls the engine steps for each medium in their
// fixed order with the cancel tests between them, and after the last medium runs the
// checks that need every medium, fills the result lists and hands the run over. The
// desktop program and the batch job are its hosts (check_run_host.h).
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check_run_host.h"
#include "engine/check_steps.h"
#include "engine/engine.h"
#include "engine/engine_check_steps.h"
#include "engine/file_counts.h"
#include "engine/run_arguments.h"
#include "shared/folder_layout.h"

namespace varnel::engine {

enum class RunOutcome {
  NotStarted,  // the medium dialog was cancelled for the first medium
  Stopped,     // the run ended early (cancel, refusal, failure)
  Completed,   // every step ran and the results are shown
};

class CheckRun {
 public:
  // A run over the engine's own steps, or over other steps (the tests of its sequence).
  CheckRun(Engine& engine, CheckRunHost& host, CheckSteps* steps = nullptr);
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  // One whole check run.
  RunOutcome Run(const RunArguments& arguments);
  bool Running() const { return running_; }

  // The run preparation before the first medium; false stops the run.
  bool InitCheckRun();

  // The file counts of each medium of the last run, for the totals view.
  const FileCountTables& FileCounts() const { return engineSteps_.fileCounts; }
  // The registration mode's rules of the last run: the findings they name block the hand-over.
  const std::vector<TRegChk>& RegistrationRules() const { return engineSteps_.regChkRules; }

 private:
  enum class Pass { NextMedium, AskAgain, LastMediumDone, Ended };

  Pass RunMediumPass(std::string& firstKind);
  Pass RunXmlLoop();
  RunOutcome AfterLastMedium();
  bool AskForMedium(Pass* ended);
  bool CancelTest();
  void Interrupted();
  void Fail(const std::string& text);
  bool BatchMayRetry();
  // "メディア番号<n>:" before a message of medium n, in a job of two or more media.
  std::string MediaPrefix(int mediaNo) const;
  void AddMessage(const std::string& text);

  Engine& engine_;
  CheckRunHost& host_;
  EngineCheckSteps engineSteps_;
  CheckSteps& steps_;
  RunArguments arguments_;
  bool running_ = false;
  int batchMediaCounter_ = 1;
  std::set<std::string> rejectedPaths_;
  RunOutcome endedWith_ = RunOutcome::Stopped;
};

inline constexpr std::string_view kTemplateStoreName = shared::work::kResultStoreTemplate;
inline constexpr std::string_view kResultStoreName = shared::work::kResultStore;

}  // namespace varnel::engine
