/*
 * Shows two check boxes over the caller's model and writes each tick into it at once. OK closes
 * the dialog only when the model accepts the choice; Cancel closes it too, but ticks already made
 * stay in the model. Sync goes the other way, from model to boxes.
 */
#include "gui_common/print_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "gui_common/utf8_text.h"

namespace varnel::gui {

PrintContentDialog::PrintContentDialog(PrintSelectModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), model_(model) {
  setObjectName("DlgPrintSelect");
  setWindowTitle(Utf8("選択"));
  setFixedSize(300, 170);

  auto* label = new QLabel(Utf8("印刷する内容を選択してください。"), this);
  label->setObjectName("Label1");
  label->setGeometry(20, 16, 260, 20);
  checkBox1_ = new QCheckBox(Utf8("メッセージ"), this);
  checkBox1_->setObjectName("CheckBox1");
  checkBox1_->setGeometry(40, 48, 240, 20);
  checkBox2_ = new QCheckBox(Utf8("集計、ファイルの有無"), this);
  checkBox2_->setObjectName("CheckBox2");
  checkBox2_->setGeometry(40, 76, 240, 20);
  auto* ok = new QPushButton(Utf8("OK"), this);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  ok->setGeometry(60, 120, 85, 28);
  auto* cancel = new QPushButton(Utf8("キャンセル"), this);
  cancel->setObjectName("CancelBtn");
  cancel->setGeometry(155, 120, 85, 28);

  connect(checkBox1_, &QCheckBox::toggled, this, [this](bool on) { model_.messages = on; });
  connect(checkBox2_, &QCheckBox::toggled, this, [this](bool on) { model_.totals = on; });
  connect(ok, &QPushButton::clicked, this, [this] {
    // With both boxes clear AcceptChoice shows its message and the dialog stays open for another
    // try.
    if (model_.AcceptChoice()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Sync();
}

void PrintContentDialog::Sync() {
  // Without the blockers setChecked would fire toggled and write back to the model while it is
  // being read.
  const QSignalBlocker b1(checkBox1_), b2(checkBox2_);
  checkBox1_->setChecked(model_.messages);
  checkBox2_->setChecked(model_.totals);
  checkBox2_->setEnabled(model_.totalsEnabled);
}

void PrintContentDialog::showEvent(QShowEvent* event) {
  // A model changed since the last show, as by ResetForRun, is read again here.
  Sync();
  QDialog::showEvent(event);
}

}  // namespace varnel::gui
