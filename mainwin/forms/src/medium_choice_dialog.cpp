/*
 * Lets the user pick a medium either as a drive from a list or as a file through a file dialog,
 * and closes only when the model takes the choice. Each showing lists the drives again, prepares
 * the model for the run's position and then copies the model into the widgets with Sync. The
 * constructor leaves the list and the memo empty, so SetRunPosition has to be called before the
 * dialog is shown.
 */
#include "mainwin/forms/medium_choice_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

#include "gui_common/window_frames.h"
#include "mainwin/forms/form_util.h"

namespace varnel::mainwin::forms {

MediumChoiceDialog::MediumChoiceDialog(SelectDriveModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
  gui::WithoutTitleButtons(this);
  setObjectName("FrmSelectDrive");
  setWindowTitle(Q("選択"));
  setFixedSize(392, 223);
  QFont gothic(Q("ＭＳ ゴシック"));
  gothic.setPixelSize(16);
  setFont(gothic);

  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName("Memo1");
  memo1_->setReadOnly(true);
  memo1_->setFrameShape(QFrame::NoFrame);
  // Drawn as the dialog's text: Tab passes it, as it would show no focus.
  memo1_->setFocusPolicy(Qt::NoFocus);
  QFont bold = gothic;
  bold.setPixelSize(15);
  bold.setBold(true);
  memo1_->setFont(bold);
  memo1_->setGeometry(16, 12, 360, 92);
  // The viewport paints no background of its own, so the dialog's shows through behind the text.
  memo1_->viewport()->setAutoFillBackground(false);

  driveComboBox1_ = new QComboBox(this);
  driveComboBox1_->setObjectName("DriveComboBox1");
  driveComboBox1_->setGeometry(16, 116, 360, 26);

  bitBtn1_ = new QPushButton(Q("OK"), this);
  bitBtn1_->setObjectName("BitBtn1");
  bitBtn1_->setDefault(true);
  bitBtn1_->setGeometry(16, 172, 110, 32);
  bitBtn2_ = new QPushButton(Q("キャンセル"), this);
  bitBtn2_->setObjectName("BitBtn2");
  bitBtn2_->setGeometry(141, 172, 110, 32);
  bitBtn3_ = new QPushButton(Q("参照"), this);
  bitBtn3_->setObjectName("BitBtn3");
  bitBtn3_->setGeometry(266, 172, 110, 32);

  connect(driveComboBox1_, &QComboBox::currentIndexChanged, this, [this](int i) { model_.SelectDrive(i); });
  connect(bitBtn1_, &QPushButton::clicked, this, [this] {
    // The mounts are read at the click, not taken from the list made at showing, as a medium may
    // have been changed meanwhile. If the model refuses, the dialog stays open.
    if (model_.AcceptChoice(platform::CurrentMounts())) accept();
  });
  connect(bitBtn2_, &QPushButton::clicked, this, &QDialog::reject);
  connect(bitBtn3_, &QPushButton::clicked, this, [this] {
    const QString file = ChooseIndexFile();
    // An empty name means the file choice was cancelled; the dialog then stays open. Qt returns
    // paths with '/', so they are converted to the system's separators before the model sees them.
    if (!file.isEmpty() && model_.FileChosen(S(QDir::toNativeSeparators(file)))) accept();
  });
}

QString MediumChoiceDialog::ChooseIndexFile() {
  QStringList patterns;
  for (const std::string& p : IndexFilePatterns()) patterns << Q(p);
  // Qt expects the patterns inside parentheses with spaces between them, so patterns A and B give
  // "title (A B)".
  const QString filter = Q(kIndexFilterTitle) + " (" + patterns.join(' ') + ")";
  const QString start = model_.mediaRoot.empty() ? QDir::homePath() : Q(model_.mediaRoot);
  // The widget dialog matches the patterns on every system and hides them in the list.
  return QFileDialog::getOpenFileName(this, Q("開く"), start, filter, nullptr,
                                      QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
}

void MediumChoiceDialog::showEvent(QShowEvent* event) {
  // Keep the chosen drive across showings when it is still listed.
  std::string previous;
  // The mount point is kept rather than the index, because the new list may be ordered
  // differently: a drive at index 2 moves to 1 when one before it has gone. A negative index means
  // no drive was selected.
  if (model_.SelectedDrive() >= 0) previous = model_.Drives()[model_.SelectedDrive()].mountPoint;
  model_.SetDrives(platform::ListDrives());
  for (int i = 0; i < static_cast<int>(model_.Drives().size()); ++i) {
    if (!previous.empty() && model_.Drives()[i].mountPoint == previous) model_.SelectDrive(i);
  }
  // This runs once the drives are in place, and Sync follows last, as it reads the list, the
  // selection and the memo text from the model.
  model_.PrepareForMedium(mediaCount_, mediaNo_);
  Sync();
  QDialog::showEvent(event);
}

void MediumChoiceDialog::Sync() {
  // clear() and the first addItem change the current index. Unblocked, these signals would reach
  // SelectDrive and overwrite the model's selection before it is read below.
  const QSignalBlocker block(driveComboBox1_);
  driveComboBox1_->clear();
  for (const platform::DriveEntry& d : model_.Drives()) driveComboBox1_->addItem(Q(d.DisplayText()));
  driveComboBox1_->setCurrentIndex(model_.SelectedDrive());
  driveComboBox1_->setEnabled(model_.DriveListEnabled());
  memo1_->setPlainText(Q(model_.Memo()));
}

}  // namespace varnel::mainwin::forms
