#pragma once
// The owner of a check run: asks for (or, in batch mode, computes) each medium in turn,
// prepares the run before the first one, calls the engine steps for each medium in their
// fixed order with the cancel tests between them, and after the last medium runs the
// checks that need every medium, fills the result tabs and ends a batch run.
#include <set>
#include <string>

#include "engine/engine.h"
#include "mainwin/app/driver_host.h"
#include "mainwin/app/run_steps.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin {

enum class RunOutcome {
  NotStarted,  // the medium dialog was cancelled for the first medium
  Stopped,     // the run ended early (cancel, refusal, failure)
  Completed,   // every step ran and the results are shown
};

class CheckRunDriver {
 public:
  CheckRunDriver(engine::Engine& engine, RunSteps& steps, DriverHost& host);

  void SetRegistMode(bool regist) { registMode_ = regist; }

  // One whole check run.
  RunOutcome RunCheck();
  bool Running() const { return running_; }

  // The run preparation before the first medium; false stops the run.
  bool InitCheckRun();

 private:
  enum class Pass { NextMedium, AskAgain, LastMediumDone, Ended };

  Pass RunMediumPass(std::string& firstKind);
  Pass RunXmlLoop();
  RunOutcome AfterLastMedium();
  bool AskForMedium(Pass* ended);
  bool CancelTest();
  void Interrupted();
  void Fail(const std::string& text);
  RunOutcome End(RunOutcome outcome);
  bool BatchMayRetry();
  // "メディア番号<n>:" before a message of medium n, in a job of two or more media.
  std::string MediaPrefix(int mediaNo) const;
  void AddMessage(const std::string& text);

  engine::Engine& engine_;
  RunSteps& steps_;
  DriverHost& host_;
  bool registMode_ = false;
  bool running_ = false;
  int batchMediaCounter_ = 1;
  std::set<std::string> rejectedPaths_;
  RunOutcome endedWith_ = RunOutcome::Stopped;
};

inline constexpr std::string_view kTemplateStoreName = shared::work::kResultStoreTemplate;
inline constexpr std::string_view kResultStoreName = shared::work::kResultStore;

}  // namespace varnel::mainwin
