#pragma once
// The visual-check window "概要の目視チェック": the job summary of the management file with
// a check box per item, the person in charge, then preview or print.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "report/ostrip_run.h"

class QLineEdit;
class QPushButton;

namespace varnel::report {

class MultiLineGrid;

class VisualCheckDialog : public QDialog {
 public:
  // request(1) previews, request(0) prints, once the check is complete.
  VisualCheckDialog(const ReportState& state, std::function<void(int)> request, QWidget* parent = nullptr);

  // Taken by the last preview or print request; empty before the first.
  const std::string& StaffName() const { return staffName_; }
  const std::vector<bool>& Flags() const { return flags_; }
  // "印刷" is offered only where a printer is installed.
  void SetPrintable(bool printable);
  // Toggles the rows from first to last (grid rows, from 1).
  void ToggleRows(int first, int last);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Request(int action);

  const ReportState& state_;
  std::function<void(int)> request_;
  bool design_;
  int switchedOff_ = -1;
  std::string staffName_;
  std::vector<bool> flags_;
  QLineEdit* editStaff_;
  QPushButton* print_ = nullptr;
  MultiLineGrid* grid_;
};

}  // namespace varnel::report
