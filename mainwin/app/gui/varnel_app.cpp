#include "varnel_app.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <filesystem>
#include <system_error>

#include "location_map_window.h"
#include "progress_status_dialog.h"
#include "splash_window.h"
#include "standards_used_window.h"
#include "totals_window.h"
#include "varnel_window.h"
#include "mainwin/engine_check_sel_host.h"
#include "gui_common/print_dialogs.h"
#include "mainwin/forms/check_target_dialog.h"
#include "mainwin/forms/medium_choice_dialog.h"
#include "mainwin/forms/settings_dialog.h"
#include "mainwin/forms/version_dialog.h"
#include "mainwin/run_options_adapter.h"
#include "mainwin/select_check_targets.h"
#include "engine/findings.h"
#include "engine/index_check.h"
#include "engine/registration.h"
#include "engine/staging.h"
#include "mainwin/app/report_hand_over.h"
#include "mainwin/app/result_grids.h"
#include "result_grid_view.h"
#include "platform/hooks.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

namespace {

void ErrorBox(const std::string& text) { platform::ShowMessage(text, platform::BoxIcon::Error); }

// The registration failures: OK and Cancel, the error mark.
void ErrorBoxOkCancel(const std::string& text) {
  platform::MessageBoxRequest box;
  box.text = text;
  box.caption = "メッセージ";
  box.icon = platform::BoxIcon::Error;
  box.buttons = platform::BoxButtons::OkCancel;
  box.defaultResult = platform::BoxResult::Ok;
  platform::ShowMessageBox(box);
}

}  // namespace

VarnelApp::VarnelApp(const std::vector<std::string>& args, fs::path programFolder)
    : programFolder_(std::move(programFolder)),
      line_(ParseCommandLine(args)),
      engine_(programFolder_, this),
      run_(engine_, *this) {}

VarnelApp::~VarnelApp() = default;

ProgressStatusDialog* VarnelApp::ProgressDialog() const {
  return mainWindow_ ? mainWindow_->findChild<ProgressStatusDialog*>("DlgCopy") : nullptr;
}

void VarnelApp::Start(bool withSplash) {
  if (withSplash) {
    splash_ = std::make_unique<SplashWindow>();
    splash_->show();
    splash_->repaint();
    // Shown for a second, waiting on a timer rather than spinning the event loop.
    QEventLoop shown;
    QTimer::singleShot(1000, &shown, &QEventLoop::quit);
    shown.exec();
  }
  // Every window once, in the program's order; the main window's creation sets up the mode.
  mainWindow_ = std::make_unique<VarnelWindow>();
  SetUpMode();
  settingsDialog_ = new forms::SettingsDialog(kankyo_, programFolder_ / "Kankyo.ini", mainWindow_.get());
  settingsDialog_->onUnreadable = [this] {
    // Without its settings the program does not run (the dialog showed why).
    startupFailed_ = true;
  };
  settingsDialog_->LoadSettings();
  checkTargetDialog_ = new forms::CheckTargetDialog(checkSel_, mainWindow_.get());
  versionDialog_ = new forms::VersionDialog(mainWindow_.get());
  standardsWindow_ = new views::StandardsUsedWindow(mainWindow_.get());
  standardsWindow_->onOk = [this] {
    // The job of the run goes to the head panel of the main window.
    const views::MainJobFields job = views::JobFieldsOf(standards_, engine_.state.CheckKind);
    mainWindow_->ShowJob(QString::fromStdString(job.codeCaption), QString::fromStdString(job.code),
                         QString::fromStdString(job.nameCaption), QString::fromStdString(job.name));
  };
  mediumDialog_ = new forms::MediumChoiceDialog(selectDrive_, mainWindow_.get());
  engine::EngineState* st = &engine_.state;
  auto* progressDialog = new ProgressStatusDialog(
      ProgressRunLink{
          [st] { return st->ErrLimit; },
          [st](const std::string& limit) { st->ErrLimit = limit; },
          [st] { st->CancelFlag = true; },
          [] { return false; },
          [this](const std::string& reason) { engine::WriteFailureReason(engine_, reason); }},
      mainWindow_.get());
  progressDialog->hide();
  printerDialog_ = new gui::PrinterDialog(printerSelect_, mainWindow_.get());
  totalsWindow_ = new views::TotalsWindow(mainWindow_.get());
  // The totals view's OK shows the location map before the view closes.
  totalsWindow_->onOk = [this] { ShowLocationMap(); };
  printContentDialog_ = new gui::PrintContentDialog(printSelect_, mainWindow_.get());
  std::array<engine::GridModel*, kResultTabCount> grids{};
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) grids[tab] = &engine_.grids[tab];
  mainWindow_->BindGrids(grids);
  mainWindow_->onRunCheck = [this] { RunCheck(); };
  mainWindow_->onCloseRequest = [this] { return ConfirmClose(); };
  mainWindow_->onHandOverReport = [this] { HandOverReport(); };
  mainWindow_->onOpenViewer = [this] { OpenViewer(); };
  mainWindow_->onRegister = [this] { HandOverRegistration(); };
  mainWindow_->onShowTotals = [this] { ShowTotals(); };
  mainWindow_->onSettings = [this] { ShowModal(settingsDialog_); };
  mainWindow_->onVersion = [this] { ShowModal(versionDialog_); };
  mainWindow_->show();
  // Activation may never come on a display without a window manager: start from the loop.
  // Queued calls rather than zero timers throughout: a call still pending when the loop ends
  // is freed with the application, a timer object would be left behind.
  QMetaObject::invokeMethod(this, [this] { FirstActivation(); }, Qt::QueuedConnection);
}

void VarnelApp::SetUpMode() {
  engine::EngineState& st = engine_.state;
  firstActivated_ = false;
  engine::PrepareWorkFolder(engine_);
  st.AutoMode = platform::ReadIniString(programFolder_ / "Kankyo.ini", "AUTO", "MODE", "0");
  if (line_.mode == RunMode::Batch || line_.mode == RunMode::Unset) return;  // no mode of this program
  mainWindow_->SetUpMode(line_.mode);
  if (line_.mode == RunMode::Registration) {
    // The element-contents rows that block the hand-over are tinted.
    mainWindow_->Grid(2)->SetRegistrationTint(true, [this](int gridRow) {
      const engine::GridModel& grid = engine_.grids[2];
      const auto row = static_cast<std::size_t>(gridRow);
      if (row >= grid.RowCount()) return false;
      return IsRegistBlockingRow(run_.RegistrationRules(), engine_.state.CheckKind, grid.Cell(row, 1), grid.Cell(row, 2),
                                 grid.Id(row));
    });
  }
  if (line_.mode == RunMode::Registration && line_.regChkTblDir.empty()) {
    platform::ShowMessage("チェックテーブルのディレクトリが指定されていません。CheckFile直下を参照します。",
                          platform::BoxIcon::None);
  }
}

void VarnelApp::FirstActivation() {
  if (firstActivated_) return;
  firstActivated_ = true;
  splash_.reset();
  if (startupFailed_) {
    EndProgram();
    mainWindow_->close();
    return;
  }
  RunCheck();
}

void VarnelApp::RunCheck() {
  if (run_.Running()) return;
  run_.Run(ArgumentsOfNextRun());
  // The run has unwound: now the program may end.
  if (endRequested_) {
    QMetaObject::invokeMethod(mainWindow_.get(), [this] { mainWindow_->Exit(); }, Qt::QueuedConnection);
  }
}

engine::RunArguments VarnelApp::ArgumentsOfNextRun() const {
  // The settings dialog's field, as Kankyo.ini filled it (or the user changed it).
  return engine::ResolveRunArguments(line_.mode == RunMode::Registration, line_.regChkTblDir, kankyo_.MessageLimit());
}

void VarnelApp::EndProgram() { endRequested_ = true; }

bool VarnelApp::ConfirmClose() {
  // The run pumps events; closing under it would pull the windows from under the engine.
  if (run_.Running()) return false;
  if (closing_) return true;
  if (line_.mode == RunMode::Registration) {
    // The work folder stays for the registration program; its window gets the answer.
    if (!engine::NotifyRegSystem(line_.regCallerCaption, registered_ ? "input" : "main")) {
      ErrorBoxOkCancel("登録システムの起動に失敗しました。");
    }
    closing_ = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
  }
  if (!startupFailed_) {
    platform::MessageBoxRequest ask;
    ask.text = "ヴァルネルを終了します。";
    ask.caption = "メッセージ";
    ask.icon = platform::BoxIcon::Information;
    ask.buttons = platform::BoxButtons::OkCancel;
    ask.defaultResult = platform::BoxResult::Ok;
    if (platform::ShowMessageBox(ask) != platform::BoxResult::Ok) return false;
  }
  engine::DeleteWorkFolder(engine_);
  closing_ = true;
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  return true;
}

// engine::UserInterface

void VarnelApp::SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) {
  SetProgress(line1, line2, line3, 0, 0);
}

void VarnelApp::ShowProgress(bool visible) {
  if (ProgressStatusDialog* dlg = ProgressDialog()) dlg->setVisible(visible);
}

void VarnelApp::SetMainWindowEnabled(bool enabled) {
  // The window's controls only: its dialogs ("中止", the medium of the next pass, every
  // question of the run) stay usable.
  if (mainWindow_) mainWindow_->SetControlsEnabled(enabled);
}

void VarnelApp::KeepResponsive() { platform::ProcessMessages(); }

void VarnelApp::RefreshGrid(int gridIndex) {
  if (mainWindow_ && gridIndex >= 0 && gridIndex < static_cast<int>(kResultTabCount)) {
    mainWindow_->Grid(static_cast<std::size_t>(gridIndex))->Reload();
  }
}

void VarnelApp::SetTabCaption(int gridIndex, const std::string& caption) {
  if (mainWindow_ && gridIndex >= 0 && gridIndex < static_cast<int>(kResultTabCount)) {
    mainWindow_->SetTabCaption(static_cast<std::size_t>(gridIndex), QString::fromStdString(caption));
  }
}

void VarnelApp::SelectResultPage(int pageIndex) {
  if (mainWindow_ && pageIndex >= 0) mainWindow_->SelectTab(static_cast<std::size_t>(pageIndex));
}

void VarnelApp::ShowResultTabs(bool visible) {
  if (mainWindow_) mainWindow_->SetResultTabsVisible(visible);
}

void VarnelApp::SetPdfTabVisible(bool visible) {
  if (mainWindow_) mainWindow_->SetTabShown(3, visible);
}

void VarnelApp::SetOldDrawingsNoticeVisible(bool visible) {
  if (mainWindow_) mainWindow_->SetCadMemoShown(visible);
}

void VarnelApp::SetResultCommandsEnabled(bool report, bool totals) {
  if (mainWindow_) mainWindow_->SetResultButtonsEnabled(report, totals);
}

void VarnelApp::SetTotalsPrintChoice(bool checked, bool enabled) {
  printSelect_.totals = checked;
  printSelect_.totalsEnabled = enabled;
  if (printContentDialog_) printContentDialog_->Sync();
}

void VarnelApp::RestoreCursor() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

// engine::CheckRunHost

int VarnelApp::ShowModal(QDialog* dialog) { return dialog == nullptr ? QDialog::Rejected : dialog->exec(); }

bool VarnelApp::AskForMedium() {
  engine::EngineState& st = engine_.state;
  selectDrive_.mode = SelectDriveMode::Check;
  selectDrive_.mediaRoot = st.MediaRoot;
  selectDrive_.indexFilePath = st.IndexFilePath;
  mediumDialog_->SetRunPosition(st.MediaCount, st.MediaNo);
  if (ShowModal(mediumDialog_) != QDialog::Accepted) return false;
  st.MediaRoot = selectDrive_.mediaRoot;
  viewerMedium_ = st.MediaRoot;
  // A medium named by its drive has no chosen file: an earlier medium's file must not
  // decide the kind of this one.
  const std::string& file = selectDrive_.indexFilePath;
  const bool fileOnThisMedium =
      file.size() > st.MediaRoot.size() && file.starts_with(st.MediaRoot) &&
      file.find_first_of("\\/", st.MediaRoot.size()) == std::string::npos;
  st.IndexFilePath = fileOnThisMedium ? file : std::string();
  return true;
}

bool VarnelApp::AskForAnotherMedium(const std::string& prompt, std::string* mediaRoot) {
  const engine::EngineState& st = engine_.state;
  selectDrive_.mode = SelectDriveMode::Other;
  selectDrive_.mediaRoot = st.MediaRoot;
  selectDrive_.SetMemo(prompt);
  mediumDialog_->SetRunPosition(st.MediaCount, st.MediaNo);
  const bool ok = ShowModal(mediumDialog_) == QDialog::Accepted;
  selectDrive_.mode = SelectDriveMode::Check;
  if (ok && mediaRoot != nullptr) *mediaRoot = selectDrive_.mediaRoot;
  if (ok) viewerMedium_ = selectDrive_.mediaRoot;
  return ok;
}

bool VarnelApp::ChooseCheckTargets(const engine::RunContext& run) {
  const char kind = engine_.state.CheckKind == "D" ? 'D' : 'C';
  // The run empties the work folder after the choice.
  EngineCheckSelHost host(
      engine_,
      [this, kind] {
        checkTargetDialog_->SetKind(kind);
        ShowModal(checkTargetDialog_);
      },
      EngineCheckSelHost::WorkFolderAfter::Emptied);
  const CheckSelOutcome outcome = SelectCheckTargets(
      checkSel_, MakeCheckSelRun(engine_, run, engine_.state.AutoMode), host);
  if (outcome.cancelled) return false;
  if (outcome.view) {
    worksNotes_.corvNote = outcome.view->corvNote;
    worksNotes_.beforeH3003Note = outcome.view->beforeH3003Note;
    mainWindow_->SetCorvLabel(outcome.view->corvLabelShown, QString::fromStdString(outcome.view->mainNote));
  }
  // The engine reads the settings and the boxes from here for the whole run.
  FillRunOptions(engine_.options, kankyo_, checkSel_);
  return true;
}

void VarnelApp::SetProgress(const std::string& line1, const std::string& line2, const std::string& line3, int step,
                            int total) {
  if (ProgressStatusDialog* dlg = ProgressDialog()) dlg->SetProgress(line1, line2, line3, step, total);
}

void VarnelApp::RunStarting() {
  mainWindow_->SetResultButtonsEnabled(false, false);
  mainWindow_->SetResultTabsVisible(false);
  mainWindow_->SetRegistButtonEnabled(false);
  mainWindow_->SetExplanationButtonsEnabled(false);
  printSelect_.ResetForRun();
  printContentDialog_->Sync();
  summaryOfLastRun_ = false;
}

void VarnelApp::ShowResults(bool kindTabs) {
  mainWindow_->SetTabShown(3, kindTabs);
  mainWindow_->SetTabShown(5, kindTabs);
  mainWindow_->SetResultTabsVisible(true);
}

// The desktop program runs no batch: its report is handed over from its button.
void VarnelApp::RunCompleted(bool registrationAllowed) {
  if (registrationAllowed) mainWindow_->SetRegistButtonEnabled(true);
}

// "登録": the hand-over files, then the window closes and answers "input". A failure keeps
// the window open, so that the user may try again or go back.
void VarnelApp::HandOverRegistration() {
  if (!engine::WriteParamFile(engine_)) return ErrorBoxOkCancel("パラメータファイルの作成に失敗しました。");
  if (!engine::WriteSendFileList(engine_)) return ErrorBoxOkCancel("転送ファイルリストの作成に失敗しました。");
  registered_ = true;
  mainWindow_->Exit();
}

// Only a batch run writes failure reasons; the desktop program runs none.
void VarnelApp::NoteFailureReason(const std::string& /*reason*/) {}

// Summary views and the hand-over to the report program and the viewer.

void VarnelApp::FillSummaryViews() {
  views::FillStandardsView(standards_, engine_, [this](const std::string& xml) { return engine::IsCheckTarget(engine_, xml); },
                           worksNotes_);
  views::FillTotalsView(totals_, engine_, run_.FileCounts());
}

void VarnelApp::ShowSummaryViews() {
  FillSummaryViews();
  summaryOfLastRun_ = true;
  standardsWindow_->Load(standards_);
  standardsWindow_->exec();
  totalsWindow_->Load(totals_);
  totalsWindow_->exec();
}

void VarnelApp::ShowTotals() {
  views::FillTotalsView(totals_, engine_, run_.FileCounts());
  totalsWindow_->Load(totals_);
  totalsWindow_->exec();
}

void VarnelApp::HandOverReport() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A stopped run hands over its result lists only: the summary views still hold an
  // earlier run's, which its report must not print.
  const bool written =
      summaryOfLastRun_ ? WriteReportSnapshot(engine_, standards_, totals_) : WriteStoppedRunSnapshot(engine_, worksNotes_);
  if (!written) {
    ErrorBox("レポート用データの取得に失敗しました。");
  } else if (!StartReportProgram(programFolder_, engine_.state.CheckKind)) {
    ErrorBox("レポートEXEの起動に失敗しました。");
  }
  QApplication::restoreOverrideCursor();
}

void VarnelApp::OpenViewer() {
  const engine::EngineState& st = engine_.state;
  // The medium last chosen, kept when a new run is cancelled before it names another.
  std::string medium = "CHK";
  if (!st.CheckKind.empty() && !viewerMedium_.empty() &&
      platform::FindPathNoCase(fs::path(viewerMedium_), "INDEX_" + st.CheckKind + ".XML")) {
    medium = viewerMedium_;
  }
  platform::ProcessOptions options;
  options.workingDirectory = programFolder_;
  std::string error;
  if (!platform::StartProcess(ProgramFile(programFolder_ / "Quillmar", "Quillmar"), {medium, "C"}, options, &error)) {
    ErrorBox("ビューアの起動に失敗しました。");
  }
}

// The location map, never in a batch run. Its window and web engine are made when it is
// first wanted; it keeps its page for the rest of the program.
void VarnelApp::ShowLocationMap() {
  if (engine_.IsBatch()) return;
  if (!locationMap_) locationMap_ = new map::LocationMapWindow(engine_, programFolder_, mainWindow_.get());
  locationMap_->ShowModal();
}

}  // namespace varnel::mainwin
