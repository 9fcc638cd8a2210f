#pragma once
// The desktop program Varnel: its windows, the engine of the process and its check run, the interactive or registration mode of the command line, and the way the
// program ends. The batch job runs without it (batch_job.h).
#include <QObject>

class QDialog;

#include <memory>
#include <string>
#include <vector>

#include "engine/check_run.h"
#include "engine/check_run_host.h"
#include "engine/engine.h"
#include "gui_common/focus_return.h"
#include "gui_common/print_choice.h"
#include "mainwin/app/command_line.h"
#include "mainwin/check_sel_model.h"
#include "mainwin/kankyo_settings.h"
#include "mainwin/select_drive.h"
#include "mainwin/views/standards_view.h"
#include "mainwin/views/totals_view.h"

namespace varnel::gui {
class PrintContentDialog;
class PrinterDialog;
}  // namespace varnel::gui

namespace varnel::mainwin {

class ProgressStatusDialog;
class VarnelWindow;
class SplashWindow;
namespace forms {
class VersionDialog;
class CheckTargetDialog;
class SettingsDialog;
class MediumChoiceDialog;
}  // namespace forms
namespace map {
class LocationMapWindow;
}  // namespace map
namespace views {
class TotalsWindow;
class StandardsUsedWindow;
}  // namespace views

class VarnelApp : public QObject, public engine::CheckRunHost, public engine::UserInterface {
  Q_OBJECT
 public:
  VarnelApp(const std::vector<std::string>& args, std::filesystem::path programFolder);
  ~VarnelApp() override;

  // Splash, windows, mode; the first run starts from the event loop once the window is shown.
  void Start(bool withSplash = true);

  VarnelWindow* MainWindow() const { return mainWindow_.get(); }
  ProgressStatusDialog* ProgressDialog() const;
  engine::Engine& Engine() { return engine_; }
  const CommandLine& Line() const { return line_; }
  // What a run started now is given: the mode of the command line, the settings' limit.
  engine::RunArguments ArgumentsOfNextRun() const;

  // engine::UserInterface
  bool IsBatch() const override { return engine_.IsBatch(); }
  void SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) override;
  void ShowProgress(bool visible) override;
  void SetMainWindowEnabled(bool enabled) override;
  void KeepResponsive() override;
  void RefreshGrid(int gridIndex) override;
  void SetTabCaption(int gridIndex, const std::string& caption) override;
  void SelectResultPage(int pageIndex) override;
  void ShowResultTabs(bool visible) override;
  void SetPdfTabVisible(bool visible) override;
  void SetOldDrawingsNoticeVisible(bool visible) override;
  void SetResultCommandsEnabled(bool report, bool totals) override;
  void SetTotalsPrintChoice(bool checked, bool enabled) override;
  void RestoreCursor() override;
  bool AskForAnotherMedium(const std::string& prompt, std::string* mediaRoot) override;
  void SetProgress(const std::string& line1, const std::string& line2, const std::string& line3, int step,
                   int total) override;
  void NoteFailureReason(const std::string& reason) override;

  // engine::CheckRunHost
  // The medium dialog in its mode "Check".
  bool AskForMedium() override;
  bool ChooseCheckTargets(const engine::RunContext& run) override;
  void RunStarting() override;
  void ShowSummaryViews() override;
  void ShowResults(bool kindTabs) override;
  void RunCompleted(bool registrationAllowed) override;

 private:
  // The buttons and menu items of the mode.
  void SetUpMode();
  void FirstActivation();
  void RunCheck();
  // Ends the program once the run has unwound.
  void EndProgram();
  // Asks before the window closes (registration mode answers its caller instead).
  bool ConfirmClose();
  // 結果出力, ビューア and 集計.
  void HandOverReport();
  void OpenViewer();
  void ShowTotals();
  void ShowLocationMap();
  void HandOverRegistration();
  void FillSummaryViews();
  int ShowModal(QDialog* dialog);

  std::filesystem::path programFolder_;
  CommandLine line_;
  // The keyboard returns to the main window (or the dialog still open) when a window closes.
  gui::FocusReturn focusReturn_;
  engine::Engine engine_;
  engine::CheckRun run_;
  // The state of the settings, selection, medium and print dialogs; declared before the
  // windows, which unhook from it when they go.
  KankyoSettings kankyo_;
  CheckSelModel checkSel_;
  SelectDriveModel selectDrive_;
  // The medium ビューア opens: the one last chosen for a run.
  std::string viewerMedium_;
  gui::PrintSelectModel printSelect_;
  gui::PrinterSelectModel printerSelect_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<VarnelWindow> mainWindow_;
  views::StandardsView standards_ = views::MakeDesignedStandardsView();
  views::TotalsView totals_ = views::MakeDesignedTotalsView();
  views::WorksNotes worksNotes_;
  views::StandardsUsedWindow* standardsWindow_ = nullptr;
  views::TotalsWindow* totalsWindow_ = nullptr;
  map::LocationMapWindow* locationMap_ = nullptr;
  forms::SettingsDialog* settingsDialog_ = nullptr;
  forms::CheckTargetDialog* checkTargetDialog_ = nullptr;
  forms::VersionDialog* versionDialog_ = nullptr;
  forms::MediumChoiceDialog* mediumDialog_ = nullptr;
  gui::PrinterDialog* printerDialog_ = nullptr;
  gui::PrintContentDialog* printContentDialog_ = nullptr;
  bool firstActivated_ = false;
  bool endRequested_ = false;
  bool closing_ = false;
  bool startupFailed_ = false;
  bool registered_ = false;  // the registration hand-over files are written (ReturnCode "1")
  // The standards-used and totals views were filled by the last run (it completed).
  bool summaryOfLastRun_ = false;
};

}  // namespace varnel::mainwin
