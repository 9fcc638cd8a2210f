/*
 * Builds the printer dialog and fills its model with the printers the system reports at that
 * moment. A change in the box is written to the model's selected index at once, so both buttons
 * only close the dialog with their result. The list is read during construction alone; a printer
 * added later appears only in a newly created dialog.
 */
#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>

#include "mainwin/forms/dlg_print_select.h"
#include "mainwin/forms/form_util.h"

namespace varnel::mainwin::forms {

TDlgPrinterSelect::TDlgPrinterSelect(PrinterSelectModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), model_(model) {
  setObjectName("DlgPrinterSelect");
  setWindowTitle(Q("プリンタ選択ダイアログ"));
  setFixedSize(360, 150);

  auto* label = new QLabel(Q("印刷を行うプリンタを選択してください。"), this);
  label->setObjectName("Label1");
  label->setGeometry(20, 16, 320, 20);
  auto* nameLabel = new QLabel(Q("プリンタ名："), this);
  nameLabel->setObjectName("Label2");
  nameLabel->setGeometry(20, 52, 80, 20);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName("ComboBox1");
  // Only listed names can be picked, so the index is enough to identify the choice.
  comboBox1_->setEditable(false);
  comboBox1_->setGeometry(100, 50, 240, 24);
  auto* ok = new QPushButton(Q("OK"), this);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  ok->setGeometry(85, 100, 85, 28);
  auto* cancel = new QPushButton(Q("キャンセル"), this);
  cancel->setObjectName("CancelBtn");
  cancel->setGeometry(190, 100, 85, 28);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(comboBox1_, &QComboBox::currentIndexChanged, this, [this](int i) { model_.selected = i; });

  std::vector<std::string> names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(S(n));
  model_.Fill(names, S(QPrinterInfo::defaultPrinterName()));
  // The box is filled from the model's list and not from names, so that a row number in the box is
  // also an index into model_.printers.
  for (const std::string& n : model_.printers) comboBox1_->addItem(Q(n));
  comboBox1_->setCurrentIndex(model_.selected);
}

}  // namespace varnel::mainwin::forms
