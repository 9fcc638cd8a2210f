/*
 * Builds the window from the designed view's item list and later fills it from a view of the same
 * shape. The constructor walks the items in order, so their order decides which panel and row a
 * label lands in, and gives each label its item's name as object name. Load finds the labels again
 * by these names, so the names must stay the same on both sides. The OK button runs onOk, when
 * set, and then closes the dialog.
 */
#include "standards_used_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui_common/utf8_text.h"
#include "gui_common/window_frames.h"

namespace varnel::mainwin::views {

namespace {

QFont Bold(QFont font, int pixels) {
  font.setBold(true);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

StandardsUsedWindow::StandardsUsedWindow(QWidget* parent)
    : QDialog(parent) {
  gui::WithoutTitleButtons(this);
  setObjectName("FrmYouryo");
  setWindowTitle(QStringLiteral("使用されている 要領 及び 基準"));
  setFixedSize(702, 692);
  QFont base(QStringLiteral("ＭＳ Ｐゴシック"));
  base.setPixelSize(12);
  setFont(base);
  auto* layout = new QVBoxLayout(this);

  const StandardsView designed = MakeDesignedStandardsView();
  auto* panel3 = new QFrame(this);
  panel3->setObjectName("Panel3");
  panel3->setFixedHeight(101);
  auto* head = new QGridLayout(panel3);
  layout->addWidget(panel3);

  QWidget* current = nullptr;
  QGridLayout* grid = nullptr;
  int row = 0;
  // Items before PanelC or PanelD go to the head panel, and those after one of them go into that
  // panel's grid. Panel2 ends the walk, because the bottom panel with its button is built by hand
  // below.
  for (std::size_t i = 0; i < designed.items.size(); ++i) {
    const ViewCaption& item = designed.items[i];
    if (item.name == "Panel3") continue;
    if (item.name == "PanelC" || item.name == "PanelD" || item.name == "Panel2") {
      if (item.name == "Panel2") break;
      current = new QFrame(this);
      current->setObjectName(gui::Utf8(item.name));
      grid = new QGridLayout(current);
      row = 0;
      layout->addWidget(current, 1);
      (item.name == "PanelC" ? panelC_ : panelD_) = current;
      continue;
    }
    if (!current) {
      auto* label = new QLabel(gui::Utf8(item.caption), panel3);
      label->setObjectName(gui::Utf8(item.name));
      label->setFont(Bold(base, 15));
      if (item.name == "LblBeforeH3003") label->hide();  // reaches the report only
      if (item.name == "Label1") {
        head->addWidget(label, 0, 0);
        memo1_ = new QPlainTextEdit(panel3);
        memo1_->setObjectName("Memo1");
        memo1_->setReadOnly(true);
        memo1_->setFrameShape(QFrame::NoFrame);
        memo1_->setFont(Bold(base, 15));
        head->addWidget(memo1_, 0, 1, 1, 2);
      } else if (item.name == "LabelCodeName") {
        head->addWidget(label, 1, 0);
      } else if (item.name == "LabelCode") {
        head->addWidget(label, 1, 1);
      } else if (item.name == "LblCORV") {
        label->setFont(base);
        label->setAlignment(Qt::AlignRight);
        head->addWidget(label, 2, 0, 1, 3);
      }
      continue;
    }
    auto* label = new QLabel(gui::Utf8(item.caption), current);
    label->setObjectName(gui::Utf8(item.name));
    if (item.panel) {
      label->setFixedSize(460, 20);
      label->setAutoFillBackground(true);
      grid->addWidget(label, row++, 1);
      continue;
    }
    // A label directly followed by a value panel shares its row: the label takes column 0 and
    // leaves row alone, and the panel takes column 1 and moves on. With row at 3, the pair fills
    // row 3 and the next item starts at row 4. Another label is a heading across both columns.
    const bool rowLabel = i + 1 < designed.items.size() && designed.items[i + 1].panel;
    QFont f = base;
    f.setPixelSize(rowLabel ? 13 : 15);
    label->setFont(f);
    if (rowLabel) {
      grid->addWidget(label, row, 0);
    } else {
      grid->addWidget(label, row++, 0, 1, 2);
    }
  }

  auto* panel2 = new QFrame(this);
  panel2->setObjectName("Panel2");
  panel2->setFixedHeight(41);
  auto* bottom = new QVBoxLayout(panel2);
  auto* ok = new QPushButton(QStringLiteral("OK"), panel2);
  ok->setObjectName("Button1");
  bottom->addWidget(ok, 0, Qt::AlignCenter);
  layout->addWidget(panel2);
  connect(ok, &QPushButton::clicked, this, [this] {
    // The callback runs while the window is still open, before accept() closes it.
    if (onOk) onOk();
    accept();
  });
}

void StandardsUsedWindow::Load(const StandardsView& view) {
  for (const auto& item : view.items) {
    auto* label = findChild<QLabel*>(gui::Utf8(item.name));
    // A view item without a label of its name, such as a container panel, is skipped.
    if (!label) continue;
    label->setText(gui::Utf8(item.caption));
    label->setEnabled(item.active);
    if (item.panel) {
      QPalette p = label->palette();
      // Both states set both colours, so a second Load leaves nothing of the first. Setting a role
      // without a group covers the disabled state too, which matters because inactive labels are
      // disabled above.
      p.setColor(QPalette::Window, item.active ? Qt::white : palette().color(QPalette::Button));
      p.setColor(QPalette::WindowText, item.active ? Qt::black : Qt::gray);
      label->setPalette(p);
      if (item.name == "PanelCCORV") {
        QFont f = label->font();
        f.setPointSize(view.corvFontPoints);
        label->setFont(f);
      }
    }
  }
  if (memo1_) memo1_->setPlainText(gui::Utf8(view.projectName));
  if (panelC_) panelC_->setVisible(view.shownPanel == "PanelC");
  if (panelD_) panelD_->setVisible(view.shownPanel == "PanelD");
}

}  // namespace varnel::mainwin::views
