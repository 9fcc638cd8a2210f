#pragma once
// The unattended check of a batch command line, without any window: the engine's check
// run, the snapshot from the plain result models and the report program, which it waits
// for. Nothing asks anybody: every question takes the answer that lets the run finish.
// Every failure, start-up and exceptions included, ends in one sink: its reason goes into
// ChkErrRes.txt beside the report, and the job exits with BatchExit::Failed.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/check_run.h"
#include "engine/check_run_host.h"
#include "engine/engine.h"
#include "mainwin/app/command_line.h"
#include "mainwin/app/progress_model.h"
#include "mainwin/app/report_path_guard.h"
#include "mainwin/check_sel_model.h"
#include "mainwin/kankyo_settings.h"
#include "mainwin/views/standards_view.h"
#include "mainwin/views/totals_view.h"
#include "platform/regular_file.h"
#include "platform/single_instance.h"
#include "platform/windows.h"

namespace varnel::mainwin {

// The exit codes of a batch job, as its caller reads them.
enum class BatchExit : int {
  ReportWritten = 0,  // the run completed and its report was written
  Failed = 1,         // anything else: the reason is in ChkErrRes.txt beside the report
};

class BatchJob final : public engine::CheckRunHost, public engine::UserInterface {
 public:
  // An empty program folder stands for the folder of the running program.
  BatchJob(CommandLine line, std::filesystem::path programFolder = {});
  ~BatchJob() override;

  // The whole job; the process exit code.
  BatchExit Run();
  // The part of the job before the first medium: the lock, the temporary folder, the
  // settings and the arguments; false after a failure.
  bool StartUp();

  engine::Engine& Engine() { return engine_; }
  // What the check run is asked to do: the command line and the settings' findings limit.
  engine::RunArguments Request() const;

  // engine::UserInterface
  bool IsBatch() const override { return true; }
  void SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) override;
  void ShowProgress(bool /*visible*/) override {}
  void SetMainWindowEnabled(bool /*enabled*/) override {}
  void KeepResponsive() override {}

  void SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3, int kind,
                   int dataCnt) override;
  void NoteFailureReason(const std::string& reason) override;

  // engine::CheckRunHost: the medium comes from argument 1, the selection from the preset.
  bool AskForMedium() override { return false; }
  bool ChooseCheckTargets(const engine::RunContext& run) override;
  void RunStopping() override { stopping_ = true; }
  void ShowSummaryViews() override;
  // The report hand-over; returns once the report program has ended.
  void RunCompleted(bool registrationAllowed) override;

 private:
  void Fail(const std::string& reason);
  BatchExit Finish();
  // The report path as the file system takes it, its folder held open, its name there.
  std::filesystem::path ReportPath() const;
  std::string ReportName() const;
  std::filesystem::path ReasonFile() const;
  bool OpenReportFolder();
  // Whether the report's folder, wherever it is now, lies in a medium or the program folder:
  // those judged at the start and, unless nothing was made since, those there are now.
  bool ReportFolderInGuarded(bool mediaLookedForAgain = true) const;
  // Why the management file cannot be one (a folder); "" otherwise.
  std::string ManagementFileFailure() const;
  std::string NotRegularReportText() const;
  // Where the report program writes the report for the job to put in place.
  std::filesystem::path HandedReport() const;
  bool PlaceReport(const std::filesystem::path& handed);

  CommandLine line_;
  std::filesystem::path programFolder_;
  GuardedFolders guarded_;  // where the report and its reason file must not be written
  std::unique_ptr<platform::OutputFolder> reportFolder_;  // the report's folder, as judged
  bool reportPlaced_ = false;
  engine::Engine engine_;
  engine::CheckRun run_;
  KankyoSettings settings_;
  CheckSelModel checkSel_;
  views::StandardsView standards_ = views::MakeDesignedStandardsView();
  views::TotalsView totals_ = views::MakeDesignedTotalsView();
  views::WorksNotes worksNotes_;
  ProgressModel progress_;
  // Where the plug-ins send their progress and their stop notice at the limit of findings.
  std::unique_ptr<platform::MessageWindow> progressWindow_;
  std::unique_ptr<platform::SingleInstanceLock> lock_;
  engine::RunOutcome outcome_ = engine::RunOutcome::NotStarted;
  bool failed_ = false;
  bool stopping_ = false;  // the run is winding down after a stop
  std::string reason_;    // the reason the job fails with
  std::string lastTold_;  // the reason last written to stderr
};

}  // namespace varnel::mainwin
