#pragma once
// The report window TRpt0 ("印刷"): the user's choice of print, preview, visual check or
// file output.
#include <QDialog>

#include "report/ostrip_run.h"

class QPushButton;

namespace varnel::report {

class TRpt0 : public QDialog {
  Q_OBJECT
 public:
  explicit TRpt0(const ReportState& state, QWidget* parent = nullptr);

 private:
  void WriteReportFile();

  const ReportState& state_;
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
