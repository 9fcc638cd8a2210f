#include "varnel_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "dlg_copy.h"
#include "frm_main.h"
#include "frm_splash.h"
#include "frm_syukei.h"
#include "frm_youryo.h"
#include "mainwin/engine_check_sel_host.h"
#include "mainwin/forms/dlg_print_select.h"
#include "mainwin/forms/dlg_ver.h"
#include "mainwin/forms/frm_check_sel.h"
#include "mainwin/forms/frm_kankyo.h"
#include "mainwin/forms/frm_select_drive.h"
#include "mainwin/run_options_adapter.h"
#include "mainwin/select_check_targets.h"
#include "mainwin/views/report_snapshot.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

namespace {

void ErrorBox(const std::string& text) { platform::ShowMessage(text, platform::BoxIcon::Error); }

}  // namespace

VarnelApp::VarnelApp(const std::vector<std::string>& args, fs::path programFolder)
    : programFolder_(std::move(programFolder)),
      line_(ParseCommandLine(args)),
      engine_(programFolder_, this),
      steps_(engine_),
      driver_(engine_, steps_, *this) {}

VarnelApp::~VarnelApp() = default;

DlgCopy* VarnelApp::ProgressDialog() const { return frmMain_ ? frmMain_->findChild<DlgCopy*>("DlgCopy") : nullptr; }

void VarnelApp::Start(bool withSplash) {
  if (withSplash) {
    splash_ = std::make_unique<FrmSplash>();
    splash_->show();
    splash_->repaint();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  // Every window once, in the program's order; the main window's creation sets up the mode.
  frmMain_ = std::make_unique<FrmMain>();
  FormCreate();
  frmKankyo_ = new forms::TFrmKankyo(kankyo_, programFolder_ / "Kankyo.ini", frmMain_.get());
  frmKankyo_->onUnreadable = [this] {
    // Without its settings the program does not run; a batch job says why.
    NoteFailureReason("環境設定情報を取得できませんでした。");
    startupFailed_ = true;
  };
  frmKankyo_->FormCreate();
  frmCheckSel_ = new forms::TFrmCheckSel(checkSel_, frmMain_.get());
  dlgVer_ = new forms::TDlgVer(frmMain_.get());
  frmYouryo_ = new views::TFrmYouryo(frmMain_.get());
  frmSelectDrive_ = new forms::TFrmSelectDrive(selectDrive_, frmMain_.get());
  engine::EngineState* st = &engine_.state;
  auto* dlgCopy = new DlgCopy(
      ProgressRunLink{
          [st] { return st->ErrLimit; },
          [st](const std::string& limit) { st->ErrLimit = limit; },
          [st] { st->CancelFlag = true; },
          [st] { return st->BatchMode; },
          // The engine's writer passes the reason to NoteFailureReason too.
          [this](const std::string& reason) { steps_.WriteFailureReason(reason); }},
      frmMain_.get());
  dlgCopy->hide();
  dlgPrinterSelect_ = new forms::TDlgPrinterSelect(printerSelect_, frmMain_.get());
  frmSyukei_ = new views::TFrmSyukei(frmMain_.get());
  dlgPrintSelect_ = new forms::TDlgPrintSelect(printSelect_, frmMain_.get());
  std::array<engine::GridModel*, kResultTabCount> grids{};
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) grids[tab] = &engine_.grids[tab];
  frmMain_->BindGrids(grids);
  frmMain_->onOpen = [this] { Open1Click(); };
  frmMain_->onCloseRequest = [this] { return FormClose(); };
  frmMain_->onReport = [this] { ToolButton2Click(); };
  frmMain_->onViewer = [this] { ToolButton3Click(); };
  frmMain_->onTotals = [this] { ToolButton11Click(); };
  frmMain_->onSettings = [this] { ShowModal(frmKankyo_); };
  frmMain_->onVersion = [this] { ShowModal(dlgVer_); };
  frmMain_->show();
  // Activation may never come on a display without a window manager: start from the loop.
  // Queued calls rather than zero timers throughout: a call still pending when the loop ends
  // is freed with the application, a timer object would be left behind.
  QMetaObject::invokeMethod(this, [this] { FirstActivation(); }, Qt::QueuedConnection);
}

void VarnelApp::FormCreate() {
  engine::EngineState& st = engine_.state;
  firstActivated_ = false;
  steps_.PrepareWorkFolder();
  st.BatchMode = false;
  st.AutoMode = platform::ReadIniString(programFolder_ / "Kankyo.ini", "AUTO", "MODE", "0");

  switch (line_.mode) {
    case RunMode::Interactive:
    case RunMode::Registration:
      frmMain_->SetUpMode(line_.mode);
      driver_.SetRegistMode(line_.mode == RunMode::Registration);
      if (line_.mode == RunMode::Registration && line_.regChkTblDir.empty()) {
        platform::ShowMessage("チェックテーブルのディレクトリが指定されていません。CheckFile直下を参照します。",
                              platform::BoxIcon::None);
      }
      break;
    case RunMode::Batch:
      st.BatchMode = true;
      st.IndexFilePath = line_.indexPattern;
      st.BatchIndexPattern = line_.indexPattern;
      st.BatchOutPath = line_.outPath;
      st.BatchCheckSel = line_.checkSel;
      if (!line_.failure.empty()) {
        ErrorBox(line_.failure);
        NoteFailureReason(line_.failure);
        startupFailed_ = true;
      }
      break;
    case RunMode::Unset:
      return;
  }
}

void VarnelApp::FirstActivation() {
  if (firstActivated_) return;
  firstActivated_ = true;
  splash_.reset();
  if (startupFailed_) {
    EndProgram();
    frmMain_->close();
    return;
  }
  Open1Click();
}

void VarnelApp::Open1Click() {
  if (driver_.Running()) return;
  lastOutcome_ = driver_.Open1Click();
  // The run has unwound: now the program may end.
  if (endRequested_) {
    QMetaObject::invokeMethod(frmMain_.get(), [this] { frmMain_->ExitClicked(); }, Qt::QueuedConnection);
  }
}

void VarnelApp::EndProgram() { endRequested_ = true; }

bool VarnelApp::FormClose() {
  // The run pumps events; closing under it would pull the windows from under the engine.
  if (driver_.Running()) return false;
  if (closing_) return true;
  if (line_.mode == RunMode::Registration) {
    closing_ = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
  }
  if (engine_.state.BatchMode || startupFailed_) {
    FinishBatch();
  } else {
    platform::MessageBoxRequest ask;
    ask.text = "ヴァルネルを終了します。";
    ask.caption = "メッセージ";
    ask.icon = platform::BoxIcon::Information;
    ask.buttons = platform::BoxButtons::OkCancel;
    ask.defaultResult = platform::BoxResult::Ok;
    if (platform::ShowMessageBox(ask) != platform::BoxResult::Ok) return false;
  }
  steps_.DeleteWorkFolder();
  closing_ = true;
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  return true;
}

void VarnelApp::FinishBatch() {
  // The work folder goes at exit: keep the last reason beside the report file.
  std::string reason;
  const fs::path workReason = fs::path(engine_.state.WorkFolder) / shared::work::kFailureReason;
  if (!engine_.state.WorkFolder.empty()) {
    if (auto lines = platform::ReadCp932File(workReason.string())) {
      std::string text = *lines;
      const std::string head = "失敗理由,\"";
      if (text.starts_with(head)) {
        text.erase(0, head.size());
        const auto end = text.rfind('"');
        if (end != std::string::npos) text.erase(end);
      }
      reason = text;
    }
  }
  if (reason.empty()) reason = lastReason_;
  if (reason.empty() && ExitCode() != 0) {
    reason = lastOutcome_ == RunOutcome::Completed ? "チェック結果の出力に失敗しました。" : "処理が中断されました。";
  }
  if (reason.empty() || line_.outPath.empty()) return;
  if (reason != lastReason_) std::fprintf(stderr, "失敗理由: %s\n", reason.c_str());
  std::error_code ec;
  const fs::path folder = fs::path(line_.outPath).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  WriteFailureReasonFile((folder / shared::work::kFailureReason).string(), reason);
}

int VarnelApp::ExitCode() const {
  if (line_.mode != RunMode::Batch) return 0;
  std::error_code ec;
  const bool reportWritten = !line_.outPath.empty() && fs::is_regular_file(fs::path(line_.outPath), ec);
  return lastOutcome_ == RunOutcome::Completed && reportWritten && !startupFailed_ && !reportFailed_ ? 0 : 1;
}

// engine::UserInterface

void VarnelApp::SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) {
  SetCopyMsg1(line1, line2, line3, 0, 0);
}

void VarnelApp::ShowProgress(bool visible) {
  if (DlgCopy* dlg = ProgressDialog()) dlg->setVisible(visible);
}

void VarnelApp::SetMainWindowEnabled(bool enabled) {
  if (frmMain_) frmMain_->setEnabled(enabled);
  if (DlgCopy* dlg = ProgressDialog()) dlg->setEnabled(true);  // "中止" stays usable
}

void VarnelApp::ProcessMessages() { platform::ProcessMessages(); }

void VarnelApp::RefreshGrid(int gridIndex) {
  if (frmMain_ && gridIndex >= 0 && gridIndex < static_cast<int>(kResultTabCount)) {
    frmMain_->Grid(static_cast<std::size_t>(gridIndex))->Reload();
  }
}

void VarnelApp::SetTabCaption(int gridIndex, const std::string& caption) {
  if (frmMain_ && gridIndex >= 0 && gridIndex < static_cast<int>(kResultTabCount)) {
    frmMain_->SetTabCaption(static_cast<std::size_t>(gridIndex), QString::fromStdString(caption));
  }
}

void VarnelApp::SelectResultPage(int pageIndex) {
  if (frmMain_ && pageIndex >= 0) frmMain_->SelectTab(static_cast<std::size_t>(pageIndex));
}

void VarnelApp::ShowResultTabs(bool visible) {
  if (frmMain_) frmMain_->SetResultTabsVisible(visible);
}

void VarnelApp::SetPdfTabVisible(bool visible) {
  if (frmMain_) frmMain_->SetTabShown(3, visible);
}

void VarnelApp::SetNoticeMemoVisible(bool visible) { SetCadMemoShown(visible); }

void VarnelApp::SetResultButtonsEnabled(bool output, bool totals) {
  if (frmMain_) frmMain_->SetResultButtonsEnabled(output, totals);
}

void VarnelApp::RestoreCursor() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

// DriverHost

int VarnelApp::ShowModal(QDialog* dialog) {
  if (engine_.state.BatchMode || dialog == nullptr) return QDialog::Rejected;
  return dialog->exec();
}

bool VarnelApp::ShowMediumDialog() {
  engine::EngineState& st = engine_.state;
  selectDrive_.mode = SelectDriveMode::Check;
  selectDrive_.mediaRoot = st.MediaRoot;
  selectDrive_.indexFilePath = st.IndexFilePath;
  frmSelectDrive_->SetRunPosition(st.MediaCount, st.MediaNo);
  if (ShowModal(frmSelectDrive_) != QDialog::Accepted) return false;
  st.MediaRoot = selectDrive_.mediaRoot;
  // A medium named by its drive has no chosen file: an earlier medium's file must not
  // decide the kind of this one.
  const std::string& file = selectDrive_.indexFilePath;
  const bool fileOnThisMedium =
      file.size() > st.MediaRoot.size() && file.starts_with(st.MediaRoot) &&
      file.find_first_of("\\/", st.MediaRoot.size()) == std::string::npos;
  st.IndexFilePath = fileOnThisMedium ? file : std::string();
  return true;
}

bool VarnelApp::ShowOtherMediumDialog(const std::string& prompt, std::string* mediaRoot) {
  const engine::EngineState& st = engine_.state;
  selectDrive_.mode = SelectDriveMode::Other;
  selectDrive_.mediaRoot = st.MediaRoot;
  selectDrive_.SetMemo(prompt);
  frmSelectDrive_->SetRunPosition(st.MediaCount, st.MediaNo);
  const bool ok = ShowModal(frmSelectDrive_) == QDialog::Accepted;
  selectDrive_.mode = SelectDriveMode::Check;
  if (ok && mediaRoot != nullptr) *mediaRoot = selectDrive_.mediaRoot;
  return ok;
}

bool VarnelApp::RunCheckSelection() {
  const char kind = engine_.state.CheckKind == "D" ? 'D' : 'C';
  EngineCheckSelHost host(engine_, [this, kind] {
    frmCheckSel_->SetKind(kind);
    ShowModal(frmCheckSel_);
  });
  const CheckSelOutcome outcome = SelectCheckTargets(
      checkSel_, MakeCheckSelRun(engine_, line_.mode == RunMode::Registration, engine_.state.AutoMode), host);
  if (outcome.result == 2) return false;
  if (outcome.view) {
    worksNotes_.lblCorv = outcome.view->lblCorv;
    worksNotes_.lblBeforeH3003 = outcome.view->lblBeforeH3003;
    frmMain_->SetCorvLabelShown(outcome.view->mainLblCorvVisible);
  }
  // The engine reads the settings and the boxes from here for the whole run.
  FillRunOptions(engine_.options, kankyo_, checkSel_);
  return true;
}

// The settings dialog's field, as Kankyo.ini filled it (or the user changed it).
std::string VarnelApp::MessageLimitSetting() { return kankyo_.Edit2(); }

void VarnelApp::SetCopyMsg1(const std::string& msg1, const std::string& msg2, const std::string& msg3, int kind,
                            int dataCnt) {
  if (DlgCopy* dlg = ProgressDialog()) dlg->SetCopyMsg1(msg1, msg2, msg3, kind, dataCnt);
}

void VarnelApp::ResetWindowsForRun() {
  frmMain_->SetResultButtonsEnabled(false, false);
  frmMain_->SetResultTabsVisible(false);
  frmMain_->SetRegistButtonEnabled(false);
  frmMain_->SetExplanationButtonsEnabled(false);
  printSelect_.ResetForRun();
  dlgPrintSelect_->Sync();
}

void VarnelApp::SetCadMemoShown(bool shown) {
  if (frmMain_) frmMain_->SetCadMemoShown(shown);
}

void VarnelApp::SetKindTabsShown(bool shown) {
  frmMain_->SetTabShown(3, shown);
  frmMain_->SetTabShown(5, shown);
}

void VarnelApp::ShowResultTabs() { frmMain_->SetResultTabsVisible(true); }

void VarnelApp::EnableRegistButton() { frmMain_->SetRegistButtonEnabled(true); }

// Both the driver and the engine note a reason they write; it is told once.
void VarnelApp::NoteFailureReason(const std::string& reason) {
  if (reason == lastReason_) return;
  lastReason_ = reason;
  std::fprintf(stderr, "失敗理由: %s\n", reason.c_str());
  std::fflush(stderr);
}

// Summary views and the hand-over to the report program and the viewer.

namespace {

fs::path ProgramFile(const fs::path& folder, const char* name) {
#if defined(_WIN32)
  return folder / (std::string(name) + ".exe");
#else
  return folder / name;
#endif
}

}  // namespace

void VarnelApp::FillSummaryViews() {
  views::FillStandardsView(standards_, engine_, [this](const std::string& xml) { return steps_.IsCheckTarget(xml); },
                           worksNotes_);
  views::FillTotalsView(totals_, engine_, steps_.fileCounts);
}

void VarnelApp::ShowSummaryViews() {
  FillSummaryViews();
  // A batch run passes through both views without a user.
  if (engine_.state.BatchMode) return;
  frmYouryo_->Load(standards_);
  frmYouryo_->exec();
  frmSyukei_->Load(totals_);
  frmSyukei_->exec();
}

void VarnelApp::ToolButton11Click() {
  views::FillTotalsView(totals_, engine_, steps_.fileCounts);
  frmSyukei_->Load(totals_);
  frmSyukei_->exec();
}

void VarnelApp::BatchReportHandOver() { ToolButton2Click(); }

void VarnelApp::ReportHandOverFailed(const std::string& reason) {
  if (engine_.state.BatchMode) {
    reportFailed_ = true;
    steps_.WriteFailureReason(reason);  // which calls NoteFailureReason too
    return;
  }
  ErrorBox(reason);
}

void VarnelApp::ToolButton2Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  engine::EngineState& st = engine_.state;
  std::vector<const engine::GridModel*> grids;
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) grids.push_back(&engine_.grids[tab]);
  bool failed = true;
  try {
    failed = views::MakeReportData(views::ReportSnapshotFolder(), standards_, grids, totals_);
  } catch (const std::runtime_error&) {
    failed = true;  // no safe temporary folder
  }
  const fs::path program = ProgramFile(programFolder_, "Ostrip");
  if (failed) {
    ReportHandOverFailed("レポート用データの取得に失敗しました。");
  } else if (st.BatchMode) {
    const fs::path out(st.BatchOutPath);
    std::error_code ec;
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    // Waits without a time limit: the report program never asks anything in batch mode.
    const auto result = platform::RunProcess(program, {views::kReportVersionText, st.CheckKind, "1", st.BatchOutPath});
    if (!result.started) {
      ReportHandOverFailed("レポートEXEの起動に失敗しました。" + result.error);
    } else if (result.exitCode != 0) {
      ReportHandOverFailed("チェック結果ファイルの出力に失敗しました。" + st.BatchOutPath);
    } else if (!fs::is_regular_file(out, ec)) {
      ReportHandOverFailed("チェック結果ファイルが作成されませんでした。" + st.BatchOutPath);
    }
  } else {
    std::string error;
    if (!platform::StartProcess(program, {views::kReportVersionText, st.CheckKind}, {}, &error)) {
      ErrorBox("レポートEXEの起動に失敗しました。");
    }
  }
  QApplication::restoreOverrideCursor();
}

void VarnelApp::ToolButton3Click() {
  const engine::EngineState& st = engine_.state;
  std::string medium = "CHK";
  if (!st.CheckKind.empty() && !st.MediaRoot.empty() &&
      platform::FindPathNoCase(fs::path(st.MediaRoot), "INDEX_" + st.CheckKind + ".XML")) {
    medium = st.MediaRoot;
  }
  platform::ProcessOptions options;
  options.workingDirectory = programFolder_;
  std::string error;
  if (!platform::StartProcess(ProgramFile(programFolder_ / "Quillmar", "Quillmar"), {medium, "C"}, options, &error)) {
    ErrorBox("ビューアの起動に失敗しました。");
  }
}

}  // namespace varnel::mainwin
