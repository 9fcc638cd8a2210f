/*
 * Lets the user pick a printer from a combo box and keeps the index in the model. The list is read
 * once, when the dialog is built, from Qt or from a function set for tests. It goes through the
 * model into the box, so both count positions alike. Cancel does not put an earlier index back.
 */
#include "gui_common/print_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>

#include "gui_common/utf8_text.h"

namespace varnel::gui {

namespace {

std::function<SystemPrinterList()>& PrinterListOfTests() {
  // Made at the first call, so it is ready whatever order static objects are initialised in.
  static std::function<SystemPrinterList()> list;
  return list;
}

}  // namespace

SystemPrinterList SystemPrinters() {
  // An empty function counts as none set, so passing one brings Qt's printers back.
  if (PrinterListOfTests()) return PrinterListOfTests()();
  SystemPrinterList list;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) list.names.push_back(n.toStdString());
  list.defaultName = QPrinterInfo::defaultPrinterName().toStdString();
  return list;
}

void SetSystemPrintersForTests(std::function<SystemPrinterList()> list) { PrinterListOfTests() = std::move(list); }

PrinterDialog::PrinterDialog(PrinterSelectModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), model_(model) {
  setObjectName("DlgPrinterSelect");
  setWindowTitle(Utf8("プリンタ選択ダイアログ"));
  setFixedSize(360, 150);

  auto* label = new QLabel(Utf8("印刷を行うプリンタを選択してください。"), this);
  label->setObjectName("Label1");
  label->setGeometry(20, 16, 320, 20);
  auto* nameLabel = new QLabel(Utf8("プリンタ名："), this);
  nameLabel->setObjectName("Label2");
  nameLabel->setGeometry(20, 52, 80, 20);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->setEditable(false);
  comboBox1_->setGeometry(100, 50, 240, 24);
  auto* ok = new QPushButton(Utf8("OK"), this);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  ok->setGeometry(85, 100, 85, 28);
  auto* cancel = new QPushButton(Utf8("キャンセル"), this);
  cancel->setObjectName("CancelBtn");
  cancel->setGeometry(190, 100, 85, 28);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(comboBox1_, &QComboBox::currentIndexChanged, this, [this](int i) { model_.selected = i; });

  const SystemPrinterList printers = SystemPrinters();
  // With no printers the model's list is empty and selected is -1, so the box gets no entries.
  model_.Fill(printers.names, printers.defaultName);
  for (const std::string& n : model_.printers) comboBox1_->addItem(Utf8(n));
  comboBox1_->setCurrentIndex(model_.selected);
}

}  // namespace varnel::gui
