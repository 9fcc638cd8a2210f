#pragma once
// The medium-choice dialog (form frmSelectDrive) ("選択"): a drive from the list, or a management
// file through "参照". It checks the drive and hands the root or the file to the Viewer.
#include <QDialog>

#include <vector>

#include "platform/drive_list.h"

class QComboBox;

namespace varnel::viewer {

class Viewer;

class MediumChoiceDialog : public QDialog {
 public:
  MediumChoiceDialog(Viewer& viewer, QWidget* parent = nullptr);
  // The file picked through "参照"; empty when none. Overridable in tests.
  virtual QString ChooseIndexFile();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OkClicked();
  void BrowseClicked();

  Viewer& viewer_;
  QComboBox* driveComboBox1_;
  std::vector<platform::DriveEntry> drives_;
};

// The viewer's text for a drive that cannot be used.
const char* DriveProblemText(platform::DriveStatus status);

}  // namespace varnel::viewer
