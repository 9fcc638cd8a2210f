#pragma once
// The report window ("印刷", form Rpt0): the user's choice of print, preview, visual check or
// file output.
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "report/ostrip_run.h"
#include "report/report_settings.h"
#include "gui_common/print_choice.h"

class QPushButton;

namespace varnel::report {

class VisualCheckDialog;
class PrintWaitWindow;

enum class ReportAction { Print = 0, Preview = 1 };

class ReportWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ReportWindow(const ReportState& state, QWidget* parent = nullptr);
  ~ReportWindow() override;

  // Builds the report and prints or previews it. From the visual-check window the overview
  // shows the marks of the confirmed items.
  void PrintPreview(ReportAction action, bool visualCheck);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void WriteReportFile();
  void OpenVisualCheck();
  void SetButtons(bool enabled);
  void StayOnTop(bool on);
  // The dialogs of a request, opened over owner.
  bool ChooseSelection(QWidget* owner, ReportSelection* selection);
  bool ConfirmPrint(QWidget* owner);

  const ReportState& state_;
  ReportSettings settings_;
  bool settingsRead_ = false;
  bool busy_ = false;
  bool visualCheckOpen_ = false;
  int printerCount_ = 0;
  gui::PrintSelectModel printSelect_;  // the boxes keep their state between uses
  gui::PrinterSelectModel printerSelect_;
  PrintWaitWindow* rptWait_ = nullptr;
  std::unique_ptr<VisualCheckDialog> visualCheck_;
  QPushButton* button1_;
  QPushButton* button2_;
  QPushButton* button4_;
  QPushButton* button5_;
  QPushButton* button3_;
};

// The interactive report program: the report window until the user closes it. Its
// commands (a file output and its closing message among them) never end it.
void RunReportWindow(const ReportState& state);

}  // namespace varnel::report
