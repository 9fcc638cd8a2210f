#pragma once
// Check-target dialog "チェックを行うフォルダの設定" (FrmCheckSel). The boxes mirror
// CheckSelModel, which holds the selection and runs the click rules.
#include <QDialog>
#include <array>

#include "mainwin/check_sel_model.h"

class QPushButton;

namespace varnel::mainwin::forms {

class CheckTargetDialog : public QDialog {
 public:
  explicit CheckTargetDialog(CheckSelModel& model, QWidget* parent = nullptr);
  ~CheckTargetDialog() override;

  // The kind of the run, set before the dialog is shown.
  void SetKind(char kind) { kind_ = kind; }
  QWidget* Item(CheckSelItem item) const { return widgets_[static_cast<int>(item)]; }

 public:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Sync(CheckSelItem item);
  void Layout();

  CheckSelModel& model_;
  char kind_ = 'C';
  std::array<QWidget*, kCheckSelItemCount> widgets_{};
  QPushButton* button1_;
  QPushButton* button2_;
};

}  // namespace varnel::mainwin::forms
