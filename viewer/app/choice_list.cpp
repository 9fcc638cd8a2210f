/*
 * Keeps a combo box narrow while its texts stay readable in full. The model holds the whole texts;
 * shortening happens only while painting, and the popup is widened just before it opens.
 */
#include "choice_list.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace varnel::viewer {

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(30);
  // The width hint rests on the 12 characters set below and not on the longest item, so a long
  // text cannot widen the window.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(12);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
}

void ChoiceList::SetItems(const QStringList& items) {
  clear();
  for (const QString& item : items) {
    addItem(item);
    setItemData(count() - 1, item, Qt::ToolTipRole);
  }
  setToolTip(currentText());
}

QString ChoiceList::ShownText() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The style's edit field leaves out frame and arrow; a text that fits it comes back unchanged.
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width());
}

void ChoiceList::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = ShownText();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ChoiceList::showPopup() {
  // The scroll bar's width is added so that it does not cover the end of the widest item.
  view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width());
  QComboBox::showPopup();
}

}  // namespace varnel::viewer
