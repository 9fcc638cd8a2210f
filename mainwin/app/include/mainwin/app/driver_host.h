#pragma once
// What the check-run driver needs of the windows around it. The GUI implements it;
// tests fake it.
#include <string>

namespace varnel::mainwin {

class DriverHost {
 public:
  virtual ~DriverHost() = default;

  // The medium dialog in its mode "Check"; true when closed with OK (it set MediaRoot
  // and IndexFilePath).
  virtual bool ShowMediumDialog() = 0;
  // The check-target selection; false when it was cancelled.
  virtual bool RunCheckSelection() = 0;
  // The settings' message limit (the settings dialog's field).
  virtual std::string MessageLimitSetting() = 0;

  virtual void ShowProgress(bool visible) = 0;
  virtual void SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3, int kind,
                           int dataCnt) = 0;
  virtual void SetMainWindowEnabled(bool enabled) = 0;
  virtual void RestoreCursor() = 0;

  // The run set-up of the windows: result buttons, standards-used panels, result tabs,
  // "登録", explanation buttons and the print-choice dialog.
  virtual void ResetWindowsForRun() = 0;
  // The notice memo of the CAD tab: shown at the top, or hidden.
  virtual void SetCadMemoShown(bool shown) = 0;
  // "PDF" and "測量図面" tabs.
  virtual void SetKindTabsShown(bool shown) = 0;
  virtual void ShowResultTabs() = 0;
  // The standards-used view, then the totals view (batch: each closes itself).
  virtual void ShowSummaryViews() = 0;
  virtual void EnableRegistButton() = 0;
  // Batch: the report hand-over; returns once the report program has ended.
  virtual void BatchReportHandOver() = 0;
  // A reason why a batch run stopped (also written as the failure-reason file).
  virtual void NoteFailureReason(const std::string& reason) = 0;
  // The run stops before its end: what it found so far is shown next.
  virtual void RunStopping() {}
  // The exit button: ends the program once the run has unwound.
  virtual void EndProgram() = 0;
};

}  // namespace varnel::mainwin
