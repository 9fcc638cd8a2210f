#include "mainwin/app/batch_job.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <system_error>

#include "engine/finding.h"
#include "engine/findings.h"
#include "engine/index_check.h"
#include "engine/outside_scan.h"
#include "engine/staging.h"
#include "mainwin/app/batch_answers.h"
#include "mainwin/app/report_hand_over.h"
#include "mainwin/app/report_path_guard.h"
#include "mainwin/engine_check_sel_host.h"
#include "mainwin/run_options_adapter.h"
#include "mainwin/select_check_targets.h"
#include "platform/hooks.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/xml_reasons.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

namespace {

// The batch answers for the life of the job; a box that fails an unattended run goes to
// the job's failure sink as well.
struct BatchAnswersInstalled {
  explicit BatchAnswersInstalled(std::function<void(const std::string&)> fail) {
    platform::SetMessageBoxHook([fail = std::move(fail)](const platform::MessageBoxRequest& request) {
      const platform::BoxResult answer = BatchAnswer(request);
      if (request.failsUnattendedRun) fail(request.text);
      return answer;
    });
  }
  ~BatchAnswersInstalled() { platform::SetMessageBoxHook({}); }
  BatchAnswersInstalled(const BatchAnswersInstalled&) = delete;
  BatchAnswersInstalled& operator=(const BatchAnswersInstalled&) = delete;
};

}  // namespace

BatchJob::BatchJob(CommandLine line, fs::path programFolder)
    : line_(WithAbsoluteBatchPaths(std::move(line), CallerFolder())),
      programFolder_(std::move(programFolder)),
      engine_(programFolder_, this),
      run_(engine_, *this),
      progress_(ProgressRunLink{
          [this] { return engine_.state.ErrLimit; },
          [this](const std::string& limit) { engine_.state.ErrLimit = limit; },
          [this] { engine_.state.CancelFlag = true; },
          [] { return true; },
          [this](const std::string& reason) { engine::WriteFailureReason(engine_, reason); }}) {}

BatchJob::~BatchJob() = default;

fs::path BatchJob::ReasonFile() const { return fs::path(line_.outPath).parent_path() / shared::work::kFailureReason; }

BatchExit BatchJob::Run() {
  // The box is shown inside a step (a plug-in's export, say): the run stops at the next test.
  BatchAnswersInstalled answers([this](const std::string& reason) {
    Fail(reason);
    engine_.state.CancelFlag = true;
  });
  try {
    if (StartUp()) outcome_ = run_.Run(Request());
  } catch (const std::exception& e) {
    Fail(std::string("処理中にエラーが発生しました。処理を中断します。") + e.what());
  } catch (...) {
    Fail("処理中にエラーが発生しました。処理を中断します。");
  }
  return Finish();
}

bool BatchJob::StartUp() {
  if (programFolder_.empty()) programFolder_ = platform::ProgramFolder();
  engine_.programFolder = programFolder_;
  // Before anything is written: the report and its reason file never land in a medium of
  // the job or in the program folder.
  guarded_ = GuardedFoldersOf(line_.indexPattern, programFolder_);
  if (const std::string refusal = ReportPathRefusal(guarded_, fs::path(line_.outPath), line_.outPathGiven);
      !refusal.empty()) {
    Fail(refusal);
    return false;
  }
  // A report or a reason left by an earlier job must not be read as this one's.
  std::error_code ec;
  fs::remove(ReasonFile(), ec);
  if (fs::is_regular_file(fs::symlink_status(fs::path(line_.outPath), ec))) fs::remove(fs::path(line_.outPath), ec);
  if (!line_.failure.empty()) {
    Fail(line_.failure);
    return false;
  }
  if (const auto failure = shared::LoadEditions(programFolder_)) {
    Fail(*failure);
    return false;
  }
  if (const auto failure = engine::LoadFindingCatalogue(programFolder_)) {
    Fail(*failure);
    return false;
  }
  if (const auto failure = platform::LoadXmlReasons(programFolder_)) {
    Fail(*failure);
    return false;
  }
  // A pipe or device at the report's path would hang the report program at the very end (a
  // folder there is refused by the report program itself).
  if (const fs::path out(line_.outPath); !platform::IsRegularFileOrAbsent(out) && !fs::is_directory(out, ec)) {
    Fail("チェック結果ファイル" + line_.outPathGiven + "は通常のファイルではないため、書き込めません。");
    return false;
  }
  try {
    lock_ = platform::SingleInstanceLock::TryAcquire("Varnel");
  } catch (const std::exception& e) {
    Fail(e.what());
    return false;
  }
  if (!lock_) {
    Fail("２重起動できません。");
    return false;
  }
  std::string error;
  if (!engine::PrepareWorkFolder(engine_, &error)) {
    Fail(error);
    return false;
  }
  engine::EngineState& st = engine_.state;
  st.AutoMode = platform::ReadIniString(programFolder_ / "Kankyo.ini", "AUTO", "MODE", "0");
  if (!settings_.LoadKankyoIni(programFolder_ / "Kankyo.ini")) {
    Fail("環境設定情報を取得できませんでした。");
    return false;
  }
  progressWindow_ = std::make_unique<platform::MessageWindow>(
      kProgressClassName, kProgressCaption,
      [this](const platform::CopyData& data) { return progress_.HandleCopyData(data); });
  // Nothing shows the plug-ins' progress texts; the window takes their stop notices alone.
  progressWindow_->SetTextShowing({.shown = false});
  return true;
}

engine::RunArguments BatchJob::Request() const {
  engine::RunArguments request = engine::ResolveRunArguments(false, {}, settings_.MessageLimit());
  request.batch = engine::BatchInputs{line_.indexPattern, line_.outPath, line_.checkSel, line_.indexPatternGiven};
  return request;
}

void BatchJob::Fail(const std::string& reason) {
  failed_ = true;
  NoteFailureReason(reason);
}

BatchExit BatchJob::Finish() {
  progressWindow_.reset();
  // The job's own ending: the work folder goes without a question.
  if (!engine_.state.WorkFolder.empty()) {
    try {
      engine::DeleteWorkFolder(engine_);
    } catch (...) {
      // Left behind: the next run's set-up says that it cannot be emptied.
    }
  }
  std::error_code ec;
  const bool reportWritten = fs::is_regular_file(fs::path(line_.outPath), ec);
  const bool succeeded = !failed_ && outcome_ == engine::RunOutcome::Completed && reportWritten;
  if (!succeeded && reason_.empty()) {
    NoteFailureReason(outcome_ == engine::RunOutcome::Completed ? "チェック結果の出力に失敗しました。" : "処理が中断されました。");
  }
  // A reason file that would land in a medium or the program folder is told on stderr only.
  if (!reason_.empty() && !IsGuarded(guarded_, ReasonFile())) {
    const fs::path file = ReasonFile();
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (!engine::WriteFailureReasonFile(file, reason_)) {
      std::fprintf(stderr, "%sを書き込めません。\n", file.string().c_str());
    }
  }
  return succeeded ? BatchExit::ReportWritten : BatchExit::Failed;
}

void BatchJob::SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) {
  SetProgress(line1, line2, line3, 0, 0);
}

void BatchJob::SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3, int kind,
                           int dataCnt) {
  progress_.SetProgress(msg1, msg2, msg3, kind, dataCnt);
}

bool BatchJob::ChooseCheckTargets() {
  // The batch selection never shows the dialog.
  EngineCheckSelHost host(engine_, [] {});
  const CheckSelOutcome outcome = SelectCheckTargets(checkSel_, MakeCheckSelRun(engine_, false, engine_.state.AutoMode), host);
  if (outcome.cancelled) return false;
  if (outcome.view) {
    worksNotes_.corvNote = outcome.view->corvNote;
    worksNotes_.beforeH3003Note = outcome.view->beforeH3003Note;
  }
  FillRunOptions(engine_.options, settings_, checkSel_);
  return true;
}

void BatchJob::ShowSummaryViews() {
  views::FillStandardsView(standards_, engine_, [this](const std::string& xml) { return engine::IsCheckTarget(engine_, xml); },
                           worksNotes_);
  views::FillTotalsView(totals_, engine_, run_.FileCounts());
}

void BatchJob::RunCompleted(bool /*registrationAllowed*/) {
  if (!WriteReportSnapshot(engine_, standards_, totals_)) {
    Fail("レポート用データの取得に失敗しました。");
    return;
  }
  if (const std::string reason = RunReportProgram(programFolder_, engine_.state.CheckKind, line_.outPath, line_.outPathGiven);
      !reason.empty()) {
    Fail(reason);
  }
}

// The run and the engine both note a reason they write; it is told once. Once the run
// winds down after a stop, what goes wrong then (memory that runs out again after a
// plug-in's call ran out of it, say) is told but does not replace the reason it stopped for.
void BatchJob::NoteFailureReason(const std::string& reason) {
  if (reason == lastTold_) return;
  lastTold_ = reason;
  std::fprintf(stderr, "失敗理由: %s\n", reason.c_str());
  std::fflush(stderr);
  if (stopping_ && !reason_.empty()) return;
  reason_ = reason;
}

}  // namespace varnel::mainwin
