/*
 * Shows the settings held in a KankyoSettings for editing and writes them to the ini file on
 * request. Typing and radio clicks go straight into the settings object, whose observer calls Sync
 * to bring the widgets back in line with it. The file is read again at each showing, so edits that
 * were not applied don't survive to the next one. The change button closes the dialog only when
 * ApplyChanges succeeds.
 */
#include "mainwin/forms/settings_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "mainwin/forms/form_util.h"
#include "platform/hooks.h"

namespace varnel::mainwin::forms {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
  auto* label = new QLabel(Q(text), parent);
  label->setObjectName(name);
  label->move(x, y);
  // No layout manages these labels, so each is sized to its text here; this must come after the
  // text is set.
  label->adjustSize();
  return label;
}

}  // namespace

SettingsDialog::SettingsDialog(KankyoSettings& settings, std::filesystem::path iniFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      settings_(settings),
      iniFile_(std::move(iniFile)) {
  setObjectName("FrmKankyo");
  setWindowTitle(Q("環境設定"));
  setFixedSize(242, 223);

  MakeLabel(this, "Label1", "PDFサイズ", 16, 16);
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName("Edit1");
  edit1_->setMaxLength(kKankyoFieldMaxLength);
  edit1_->setGeometry(96, 12, 48, 22);
  MakeLabel(this, "Label2", "MB", 150, 16);
  MakeLabel(this, "Label3", "上記のサイズを超える場合は", 16, 40);
  MakeLabel(this, "Label4", "【注意】メッセージが出力されます。", 16, 58);

  MakeLabel(this, "Label5", "チェックを中断するメッセージ件数", 16, 88);
  radio1_ = new QRadioButton(Q("制限なし"), this);
  radio1_->setObjectName("RadioButton1");
  radio1_->setGeometry(24, 108, 90, 20);
  radio2_ = new QRadioButton(Q("制限あり"), this);
  radio2_->setObjectName("RadioButton2");
  radio2_->setGeometry(24, 132, 90, 20);
  edit2_ = new QLineEdit(this);
  edit2_->setObjectName("Edit2");
  edit2_->setMaxLength(kKankyoFieldMaxLength);
  edit2_->setGeometry(120, 131, 48, 22);
  MakeLabel(this, "Label6", "件", 174, 135);

  bitBtn1_ = new QPushButton(Q("変更"), this);
  bitBtn1_->setObjectName("BitBtn1");
  bitBtn1_->setGeometry(30, 180, 85, 28);
  bitBtn1_->setDefault(true);
  bitBtn2_ = new QPushButton(Q("キャンセル"), this);
  bitBtn2_->setObjectName("BitBtn2");
  bitBtn2_->setGeometry(127, 180, 85, 28);

  edit1_->installEventFilter(this);
  edit2_->installEventFilter(this);
  // textEdited is emitted for the user's edits but not for setText, so the values written by Sync
  // don't come back as input.
  connect(edit1_, &QLineEdit::textEdited, this, [this](const QString& t) { settings_.SetPdfSizeLimit(S(t)); });
  connect(edit2_, &QLineEdit::textEdited, this, [this](const QString& t) { settings_.SetMessageLimit(S(t)); });
  // clicked, unlike toggled, is not emitted by setChecked, so only the user's choice reaches the
  // settings.
  connect(radio1_, &QRadioButton::clicked, this, [this] { settings_.SetLimited(false); });
  connect(radio2_, &QRadioButton::clicked, this, [this] { settings_.SetLimited(true); });
  connect(bitBtn1_, &QPushButton::clicked, this, [this] {
    if (settings_.ApplyChanges(iniFile_)) accept();
  });
  connect(bitBtn2_, &QPushButton::clicked, this, &QDialog::reject);

  settings_.SetObserver([this] { Sync(); });
  Sync();
}

// The observer captured this, so it is cleared to keep a later change from calling Sync on a
// destroyed dialog.
SettingsDialog::~SettingsDialog() { settings_.SetObserver({}); }  // the settings outlive the form

bool SettingsDialog::LoadOrReport() {
  if (settings_.LoadKankyoIni(iniFile_)) return true;
  platform::ShowMessage("環境設定情報を取得できませんでした。", platform::BoxIcon::Error);
  // The handler is optional, and calling an empty std::function would throw. It runs after the
  // message has been requested, and the caller still gets false.
  if (onUnreadable) onUnreadable();
  return false;
}

bool SettingsDialog::LoadSettings() { return LoadOrReport(); }

void SettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LoadOrReport();  // edits cancelled last time are discarded
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == edit1_ || watched == edit2_) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Key combinations such as Ctrl+C are let through whatever character they carry.
    const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    // Only characters typed into the field are filtered: Enter, Esc and Tab carry control
    // characters and keep their work (the default button, cancel, the next field).
    const bool typed = text.size() == 1 && (text.at(0).isPrint() || text.at(0) == QChar('\b'));
    // The order of the tests matters: typed guarantees exactly one character, so at(0) is not
    // reached for keys without text, such as the arrows. Backspace counts as typed and is
    // therefore also put to AcceptsKey.
    if (!shortcut && typed && !KankyoSettings::AcceptsKey(text.at(0).unicode())) {
      // Returning true ends the event here, so the edit never receives the key.
      return true;  // dropped
    }
  }
  return QDialog::eventFilter(watched, event);
}

void SettingsDialog::Sync() {
  const QSignalBlocker b1(edit1_), b2(edit2_), b3(radio1_), b4(radio2_);
  // setText moves the cursor to the end, so it is called only when the texts differ. Typing 5
  // between the digits of "10" stores "150"; the edit already shows that and the cursor stays
  // where it was.
  if (edit1_->text() != Q(settings_.PdfSizeLimit())) edit1_->setText(Q(settings_.PdfSizeLimit()));
  if (edit2_->text() != Q(settings_.MessageLimit())) edit2_->setText(Q(settings_.MessageLimit()));
  // Qt ignores unchecking the checked button of an exclusive group. When Limited() turns false
  // this call therefore does nothing, and checking radio1_ on the next line is what clears
  // radio2_.
  radio2_->setChecked(settings_.Limited());
  radio1_->setChecked(!settings_.Limited());
  SetEditEnabled(edit2_, settings_.MessageLimitEnabled());
}

}  // namespace varnel::mainwin::forms
