#pragma once
// What a check run needs of the program that runs it, beyond the engine's user interface
// (progress, the window's state, the failure reasons) and the message boxes
// (platform/hooks.h). The desktop program and the batch job implement it; tests fake it.
#include "engine/run_context.h"

namespace varnel::engine {

class CheckRunHost {
 public:
  virtual ~CheckRunHost() = default;

  // The medium of the next pass, asked for outside batch mode: true when one was chosen
  // (it set MediaRoot and IndexFilePath).
  virtual bool AskForMedium() = 0;
  // The check-target selection for the first medium of the run; false when it was cancelled.
  virtual bool ChooseCheckTargets(const RunContext& run) = 0;
  // The run is set up: the windows drop what an earlier run left (result buttons,
  // standards-used panels, result tabs, "登録", explanation buttons, print choice).
  virtual void RunStarting() {}
  // The run stops before its end: what it found so far is shown next.
  virtual void RunStopping() {}

  // After the last medium, in this order.
  // The standards-used view, then the totals view.
  virtual void ShowSummaryViews() {}
  // The result tabs, with the "PDF" and "測量図面" tabs when kindTabs.
  virtual void ShowResults(bool /*kindTabs*/) {}
  // The run's hand-over: "登録" may be offered when registrationAllowed (registration mode,
  // nothing blocks it); a batch run writes its report and returns once that has ended.
  virtual void RunCompleted(bool /*registrationAllowed*/) {}
};

}  // namespace varnel::engine
