/*
 * Builds the check-target dialog from the item list of a CheckSelModel and keeps its widgets equal
 * to the model's state. A toggled box is passed to the model through SetChecked, and the model's
 * observer calls Sync to copy an item's state back into its widget, so the click rules stay out of
 * the form. OK calls Accept on the model before closing, while the cancel button and Esc both go
 * through reject. Positions are computed by hand in Layout, once at construction and again at each
 * showing.
 */
#include "mainwin/forms/check_target_dialog.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "gui_common/window_frames.h"
#include "mainwin/forms/form_util.h"

namespace varnel::mainwin::forms {

using I = CheckSelItem;

namespace {

constexpr int kClientWidth = 400;

// The range test relies on the declaration order of CheckSelItem: an item inserted between CBoxC10
// and CBoxC41 would land in this panel and take a row there.
bool InPanelC(I item) {
  return (item >= I::CBoxC10 && item <= I::CBoxC41) || item == I::CBoxCI || item == I::CBOXCI2;
}
bool InPanelD(I item) {
  return (item >= I::CBoxD7 && item <= I::CBoxD5) || item == I::CBoxDI || item == I::CBoxDI2;
}

// Captions may carry '\r' as their line break; the widgets break lines on '\n'. Each '\r' is
// replaced on its own, so a "\r\n" pair would give two breaks.
QString DisplayCaption(const std::string& caption) {
  QString text = Q(caption);
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

}  // namespace

CheckTargetDialog::CheckTargetDialog(CheckSelModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
  gui::WithoutSystemButtons(this);
  setObjectName("FrmCheckSel");
  setWindowTitle(Q("チェックを行うフォルダの設定"));

  auto* panelC = new QFrame(this);
  panelC->setObjectName("PanelSelC");
  auto* panelD = new QFrame(this);
  panelD->setObjectName("PanelSelD");
  widgets_[static_cast<int>(I::PanelSelC)] = panelC;
  widgets_[static_cast<int>(I::PanelSelD)] = panelD;

  int rowC = 0;
  int rowD = 0;
  for (I item : AllCheckSelItems()) {
    // Both panels were made and stored before the loop, because they must exist as parents for the
    // items inside them.
    if (item == I::PanelSelC || item == I::PanelSelD) continue;
    QWidget* parentWidget = InPanelC(item) ? static_cast<QWidget*>(panelC)
                            : InPanelD(item) ? static_cast<QWidget*>(panelD)
                                             : static_cast<QWidget*>(this);
    QWidget* w = nullptr;
    if (IsCheckBox(item)) {
      auto* box = new QCheckBox(parentWidget);
      // The item is captured by value, as the loop variable is gone by the time a box is toggled.
      connect(box, &QCheckBox::toggled, this, [this, item](bool on) { model_.SetChecked(item, on); });
      w = box;
    } else {
      auto* label = new QLabel(parentWidget);
      label->setWordWrap(item == I::LblCORV || item == I::Label3 || item == I::LabelBeforeH3003);
      w = label;
    }
    w->setObjectName(QString::fromLatin1(CheckSelItemName(item).data(),
                                         static_cast<int>(CheckSelItemName(item).size())));
    // The counter advances only for items of this panel, so its rows close up without gaps: the
    // first stands at y 8, the second at 28, the third at 48.
    if (InPanelC(item)) w->setGeometry(16, 8 + 20 * rowC++, 300, 18);
    if (InPanelD(item)) w->setGeometry(16, 8 + 20 * rowD++, 300, 18);
    widgets_[static_cast<int>(item)] = w;
  }
  // The height follows the rows placed above, for example 8 + 20 * 5 = 108 for five rows. Both
  // panels share the same top, so their visibility in the model decides what is seen there.
  panelC->setGeometry(0, 140, kClientWidth, 8 + 20 * rowC);
  panelD->setGeometry(0, 140, kClientWidth, 8 + 20 * rowD);
  Item(I::CBoxC50)->setGeometry(24, 40, 360, 18);
  // This box is 18 wide, room for its mark alone. The label beside it wraps its text, which a
  // QCheckBox can't do.
  Item(I::CBoxBeforeH3003)->setGeometry(24, 126, 18, 18);
  Item(I::LabelBeforeH3003)->setGeometry(44, 126, 340, 32);

  button1_ = new QPushButton(Q("OK"), this);
  button1_->setObjectName("Button1");
  button1_->setDefault(true);
  button2_ = new QPushButton(Q("キャンセル"), this);
  button2_->setObjectName("Button2");
  connect(button1_, &QPushButton::clicked, this, [this] {
    model_.Accept();
    accept();
  });
  connect(button2_, &QPushButton::clicked, this, &CheckTargetDialog::reject);

  model_.SetObserver([this](I item) { Sync(item); });
  // The first copy is made for every item before Layout, which measures the label texts and would
  // otherwise work with empty ones.
  for (I item : AllCheckSelItems()) Sync(item);
  Layout();
}

// The observer holds this, so it is replaced by an empty function; a later change in the model
// would otherwise call Sync on a destroyed form.
CheckTargetDialog::~CheckTargetDialog() { model_.SetObserver({}); }  // the model outlives the form

void CheckTargetDialog::reject() {
  model_.Cancel();  // Esc counts as "キャンセル"
  QDialog::reject();
}

void CheckTargetDialog::Sync(I item) {
  QWidget* w = Item(item);
  if (w == nullptr) return;  // during construction
  const ItemState& s = model_.State(item);
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    // Without the blocker, setChecked would emit toggled and send the model's own change back into
    // SetChecked.
    const QSignalBlocker block(box);
    box->setChecked(s.checked);
    box->setText(DisplayCaption(s.caption));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(DisplayCaption(s.caption));
  }
  w->setEnabled(s.enabled);
  w->setVisible(s.visible);
}

void CheckTargetDialog::showEvent(QShowEvent* event) {
  // The model must take the kind first, since Layout reads LayoutKind from it and measures
  // captions that Sync has copied.
  model_.LayOutForKind(kind_);
  Layout();
  QDialog::showEvent(event);
}

void CheckTargetDialog::Layout() {
  const bool kindD = model_.LayoutKind() == 'D';
  QFont small = font();
  small.setPointSize(8);

  auto* heading = qobject_cast<QLabel*>(Item(kind_ == 'D' ? I::Label1 : I::Label2));
  // The label is shrunk to its text before it is centred: a heading 200 wide gets x = (400 - 200)
  // / 2 = 100.
  heading->adjustSize();
  heading->move((kClientWidth - heading->width()) / 2, 20);

  auto* online = qobject_cast<QCheckBox*>(Item(I::CBoxONLINE));
  online->setFont(small);
  online->setGeometry(24, 60, 360, 16);
  auto* corv = qobject_cast<QCheckBox*>(Item(I::CBoxCORV));
  corv->setFont(small);
  // Kind D gives this box a height of 32 instead of 16, and the next box moves down to match: 82 +
  // 32 = 114 leads to 117, and 82 + 16 = 98 leads to 104.
  corv->setGeometry(24, 82, 360, kindD ? 32 : 16);
  Item(I::CBoxCIM)->setFont(small);
  Item(I::CBoxCIM)->setGeometry(24, kindD ? 117 : 104, 360, 16);

  // The notes stand where the kind's (hidden) panel begins.
  const QWidget* panel = Item(kind_ == 'D' ? I::PanelSelD : I::PanelSelC);
  QWidget* lblCorv = Item(I::LblCORV);
  QWidget* label3 = Item(I::Label3);
  // The height is that of the text wrapped at 352, so a longer caption pushes down all that
  // follows.
  lblCorv->setGeometry(24, panel->y(), 352, qobject_cast<QLabel*>(lblCorv)->heightForWidth(352));
  // bottom() is the last row inside a rectangle, hence the + 1. With the first note at y 140 and
  // 30 high, bottom() is 169 and this one starts at 170.
  label3->setGeometry(24, lblCorv->geometry().bottom() + 1, 352, qobject_cast<QLabel*>(label3)->heightForWidth(352));
  const int buttonsTop = label3->geometry().bottom() + 14;
  button1_->setGeometry(kClientWidth / 2 - 100, buttonsTop, 90, 28);
  button2_->setGeometry(kClientWidth / 2 + 10, buttonsTop, 90, 28);
  // The form's height grows with the notes: buttons at y 213 and 28 high end at 240, which gives a
  // height of 280.
  setFixedSize(kClientWidth, button1_->geometry().bottom() + 40);
}

}  // namespace varnel::mainwin::forms
