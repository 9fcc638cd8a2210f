/*
 * Lets the user name a medium by drive or by index file and closes only once the Viewer has
 * accepted it. Showing the dialog fills the drive list; OK probes the chosen drive and passes its
 * root on, while the browse button passes on the picked file. A refused choice leaves the dialog
 * open for another try.
 */
#include "medium_choice_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/start_up.h"
#include "viewer/viewer.h"
#include "window_place.h"

namespace varnel::viewer {

const char* DriveProblemText(platform::DriveStatus status) {
  switch (status) {
    case platform::DriveStatus::Ready: return "";
    case platform::DriveStatus::UnknownType: return kDriveTypeUnknown;
    case platform::DriveStatus::NoRoot: return kNoRootDirectory;
    case platform::DriveStatus::NotReady: return kDriveNotReady;
    case platform::DriveStatus::DeviceFailure: return kNotFormatted;
    case platform::DriveStatus::Unreadable: return kDriveStateUnknown;
  }
  // Reached only by a value outside the enumerators; it gets the text of an unreadable drive.
  return kDriveStateUnknown;
}

MediumChoiceDialog::MediumChoiceDialog(Viewer& viewer, QWidget* parent) : QDialog(parent), viewer_(viewer) {
  setObjectName("frmSelectDrive");
  setWindowTitle(QStringLiteral("選択"));
  setFixedSize(390, 217);
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName("Memo1");
  memo->setReadOnly(true);
  QFont bold(QStringLiteral("ＭＳ ゴシック"));
  bold.setBold(true);
  memo->setFont(bold);
  memo->setPlainText(QStringLiteral("成果品が挿入されているドライブを選択してOK\n"
                                    "ボタンをクリックするか、参照ボタンをクリッ\n"
                                    "クしてINDEX_*.XMLを選択してください。"));
  driveComboBox1_ = new QComboBox(this);
  driveComboBox1_->setObjectName("DriveComboBox1");
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("BitBtn1");
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName("BitBtn2");
  auto* browse = new QPushButton(QStringLiteral("参照"), this);
  browse->setObjectName("BitBtn3");
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(browse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo);
  layout->addWidget(driveComboBox1_);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, [this] { BrowseClicked(); });
}

void MediumChoiceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceAboveCentre(this);
  // Read anew at each showing, so a drive added since then appears. Row i of the box must stay
  // drives_[i], because OkClicked finds the drive by its row.
  drives_ = platform::ListDrives();
  driveComboBox1_->clear();
  for (const platform::DriveEntry& drive : drives_) driveComboBox1_->addItem(QString::fromStdString(drive.DisplayText()));
}

void MediumChoiceDialog::OkClicked() {
  const int index = driveComboBox1_->currentIndex();
  // An empty box has index -1, which gives a null drive; ProbeDrive is still asked, and its status
  // picks the message.
  const platform::DriveEntry* drive = index >= 0 && index < static_cast<int>(drives_.size()) ? &drives_[index] : nullptr;
  std::string root;
  const platform::DriveStatus status = platform::ProbeDrive(drive, platform::CurrentMounts(), &root);
  if (status != platform::DriveStatus::Ready) {
    PlainMessage(DriveProblemText(status));
    return;
  }
  // The root is used only after the status was Ready.
  if (viewer_.AcceptDriveRoot(WithTrailingSeparator(root))) accept();
}

QString MediumChoiceDialog::ChooseIndexFile() {
  const Family family = FamilyOf(viewer_.State().strFamily);
  QString filter = QStringLiteral("INDEX_*.XML (INDEX_*.XML index_*.xml)");
  // A family with a filter title replaces the general filter. Title T with the patterns A*.XML and
  // a*.xml gives "T (A*.XML a*.xml)", the form in which Qt expects patterns: in brackets, parted
  // by spaces.
  if (!family.filterTitle.empty()) {
    QStringList patterns;
    for (const std::string& p : family.filterPatterns) patterns << QString::fromStdString(p);
    filter = QString::fromStdString(family.filterTitle) + " (" + patterns.join(' ') + ")";
  }
  return QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(viewer_.State().strRootPath), filter);
}

void MediumChoiceDialog::BrowseClicked() {
  const QString file = ChooseIndexFile();
  // An empty name means the file dialog was cancelled; this dialog then stays open without a
  // message.
  if (file.isEmpty()) return;
  if (viewer_.AcceptIndexFile(file.toStdString())) accept();
}

}  // namespace varnel::viewer
