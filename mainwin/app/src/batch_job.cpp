#include "mainwin/app/batch_job.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <system_error>

#include "engine/failure_reason.h"
#include "engine/finding.h"
#include "engine/findings.h"
#include "engine/index_check.h"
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
#include "platform/temp_folder.h"
#include "platform/text_parts.h"
#include "platform/cp932.h"
#include "platform/xml_reasons.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOutputFailed = "チェック結果ファイルの出力に失敗しました。";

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

fs::path BatchJob::ReportPath() const { return fs::path(std::u8string(line_.outPath.begin(), line_.outPath.end())); }

std::string BatchJob::ReportName() const { return platform::PathToUtf8(ReportPath().filename()); }

fs::path BatchJob::ReasonFile() const { return ReportPath().parent_path() / shared::work::kFailureReason; }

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
  if (const std::string refusal = ReportPathRefusal(guarded_, ReportPath(), line_.outPathGiven); !refusal.empty()) {
    Fail(refusal);
    return false;
  }
  // The report's folder is held from here on as it was judged: every file of the job is
  // written through it, wherever its path may lead by the end.
  if (!OpenReportFolder()) return false;
  // A report or a reason left by an earlier job must not be read as this one's.
  reportFolder_->Remove(shared::work::kFailureReason);
  reportFolder_->Remove(ReportName());
  if (!line_.failure.empty()) {
    Fail(line_.failure);
    return false;
  }
  if (const std::string failure = ManagementFileFailure(); !failure.empty()) {
    Fail(failure);
    return false;
  }
  // The work files, the hand-over and the lock live in the temporary folder: never in a
  // medium or the program folder either.
  if (const auto temp = platform::UserTempFolderLocation(); temp && IsGuarded(guarded_, *temp)) {
    Fail("一時フォルダ「" + platform::PathToUtf8(*temp) +
         "」はチェックするメディアまたはプログラムのフォルダの中にあるため、使用できません。VARNEL_TEMPに別の場所を指定してください。");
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
  std::error_code ec;
  // A pipe or device at the report's path is told now, not after the whole check.
  if (reportFolder_->KindOf(ReportName()) == platform::EntryKind::Other && !fs::is_directory(ReportPath(), ec)) {
    Fail(NotRegularReportText());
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

bool BatchJob::OpenReportFolder() {
  const fs::path folder = ReportPath().parent_path();
  std::error_code ec;
  const bool made = fs::create_directories(folder, ec);
  reportFolder_ = platform::OutputFolder::Open(folder);
  if (!reportFolder_) {
    Fail("チェック結果ファイルのフォルダ" + platform::PathToUtf8(folder) + "を作成できません。");
    return false;
  }
  // The media were just judged: only a folder made for the report can have added one.
  if (ReportFolderInGuarded(made)) {
    reportFolder_.reset();
    Fail(GuardedReportText(line_.outPathGiven));
    return false;
  }
  return true;
}

bool BatchJob::ReportFolderInGuarded(bool mediaLookedForAgain) const {
  // The media there are now, and those there were at the start.
  std::vector<platform::FileIdentity> identities = IdentitiesOf(guarded_);
  if (mediaLookedForAgain) {
    for (const platform::FileIdentity& id : IdentitiesOf(GuardedFoldersOf(line_.indexPattern, programFolder_))) {
      identities.push_back(id);
    }
  }
  return reportFolder_ && reportFolder_->LiesIn(identities);
}

std::string BatchJob::ManagementFileFailure() const {
  const std::string given = platform::ReplaceAll(line_.indexPatternGiven, "<>", "1");
  const std::string path = platform::ReplaceAll(line_.indexPattern, "<>", "1");
  const fs::path first(std::u8string(path.begin(), path.end()));
  std::error_code ec;
  if (fs::is_directory(first, ec)) {
    return "管理ファイルとして指定された" + given + "はフォルダです。INDEX_C.XMLまたはINDEX_D.XMLを指定してください。";
  }
  return {};
}

std::string BatchJob::NotRegularReportText() const {
  return "チェック結果ファイル" + line_.outPathGiven + "は通常のファイルではないため、書き込めません。";
}

fs::path BatchJob::HandedReport() const {
  // The report program writes into the job's private work folder; the job then puts the
  // file in place itself, through the report's folder as it was judged.
  return engine_.WorkPath("Report" + platform::PathToUtf8(ReportPath().extension()));
}

bool BatchJob::PlaceReport(const fs::path& handed) {
  if (ReportFolderInGuarded()) {
    Fail(GuardedReportText(line_.outPathGiven));
    return false;
  }
  // A report the caller would not find at its path is no report written.
  if (platform::IdentityOf(ReportPath().parent_path()) != reportFolder_->Identity()) {
    Fail("チェック結果ファイル" + line_.outPathGiven + "のフォルダが処理中に別のものに変わったため、書き込みません。");
    return false;
  }
  switch (reportFolder_->ReplaceWithCopy(ReportName(), handed)) {
    case platform::RegularFileWrite::Written:
      return true;
    case platform::RegularFileWrite::NotRegular:
      Fail(std::string(kOutputFailed) + line_.outPathGiven + " ファイル " + line_.outPathGiven + " は通常のファイルではないため、書き込めません。");
      return false;
    case platform::RegularFileWrite::CannotOpen:
      Fail(std::string(kOutputFailed) + line_.outPathGiven + " ファイル " + line_.outPathGiven + " を作成できません。");
      return false;
    case platform::RegularFileWrite::WriteFailed:
      break;
  }
  Fail(std::string(kOutputFailed) + line_.outPathGiven + " ファイル " + line_.outPathGiven + " への書き込みに失敗しました。");
  return false;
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
  const bool reportWritten =
      reportPlaced_ && reportFolder_ && reportFolder_->KindOf(ReportName()) == platform::EntryKind::Regular;
  const bool succeeded = !failed_ && outcome_ == engine::RunOutcome::Completed && reportWritten;
  if (succeeded) return BatchExit::ReportWritten;
  // What a job that ends 0 said on its way went to stderr only: a reason file beside its
  // report would tell a failure.
  if (reason_.empty()) {
    NoteFailureReason(outcome_ == engine::RunOutcome::Completed ? "チェック結果の出力に失敗しました。" : "処理が中断されました。");
  }
  // A reason file that would land in a medium or the program folder is told on stderr only.
  if (reportFolder_ && !IsGuarded(guarded_, ReasonFile()) && !ReportFolderInGuarded()) {
    const std::string line = platform::Utf8ToCp932(engine::FailureReasonLine(reason_));
    if (reportFolder_->Replace(shared::work::kFailureReason, line) != platform::RegularFileWrite::Written) {
      std::fprintf(stderr, "%sを書き込めません。\n", platform::PathToUtf8(ReasonFile()).c_str());
    }
  }
  return BatchExit::Failed;
}

void BatchJob::SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) {
  SetProgress(line1, line2, line3, 0, 0);
}

void BatchJob::SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3, int kind,
                           int dataCnt) {
  progress_.SetProgress(msg1, msg2, msg3, kind, dataCnt);
}

bool BatchJob::ChooseCheckTargets(const engine::RunContext& run) {
  // The batch selection never shows the dialog; the run empties the work folder after it.
  EngineCheckSelHost host(engine_, [] {}, EngineCheckSelHost::WorkFolderAfter::Emptied);
  const CheckSelOutcome outcome = SelectCheckTargets(checkSel_, MakeCheckSelRun(engine_, run, engine_.state.AutoMode), host);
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
  const fs::path handed = HandedReport();
  if (const std::string reason =
          RunReportProgram(programFolder_, engine_.state.CheckKind, platform::PathToUtf8(handed), line_.outPathGiven);
      !reason.empty()) {
    Fail(reason);
    return;
  }
  reportPlaced_ = PlaceReport(handed);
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
