#pragma once
// Medium dialog "選択" (FrmSelectDrive): a drive (mount point) or a management file.
#include <QDialog>

#include "mainwin/select_drive.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace varnel::mainwin::forms {

class MediumChoiceDialog : public QDialog {
 public:
  explicit MediumChoiceDialog(SelectDriveModel& model, QWidget* parent = nullptr);

  // The run's position, read when the dialog opens.
  void SetRunPosition(int mediaCount, int mediaNo) {
    mediaCount_ = mediaCount;
    mediaNo_ = mediaNo;
  }
  // Runs the file choice of "参照" and takes the chosen file; overridable in tests.
  virtual QString ChooseIndexFile();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Sync();

  SelectDriveModel& model_;
  int mediaCount_ = 0;
  int mediaNo_ = 0;
  QPlainTextEdit* memo1_;
  QComboBox* driveComboBox1_;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
  QPushButton* bitBtn3_;
};

}  // namespace varnel::mainwin::forms
