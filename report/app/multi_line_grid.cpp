#include "multi_line_grid.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

namespace varnel::report {

namespace {

bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Room between a cell's text and its edges.
constexpr int kTextInset = 2;

// Lays the text out in lines of the given width and returns its height: every line break
// (CR LF, LF, CR) starts a line and, with wrap, a line breaks at a word boundary or, for a
// word wider than the width, where the width ends.
qreal LayOutCellText(QTextLayout& layout, const QString& text, qreal width, bool wrap) {
  // The item view hands the text with its LFs already made line separators.
  const QChar separator(QChar::LineSeparator);
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), separator);
  lines.replace(QString(QLatin1Char('\r')) + separator, separator);
  lines.replace(QLatin1Char('\r'), separator);
  lines.replace(QLatin1Char('\n'), separator);
  layout.setText(lines);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
  layout.setTextOption(option);
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    if (wrap) line.setLineWidth(std::max<qreal>(1, width));
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

}  // namespace

MultiLineCellEditor::MultiLineCellEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("MLInplaceEdit");
  setFrameShape(QFrame::NoFrame);
  // The text scrolls in both directions rather than wrapping under the caret.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
}

void MultiLineCellEditor::CaretToEnd() {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
}

void MultiLineCellEditor::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (IsEnter(event->key()) && mods == Qt::ControlModifier) {
    event->accept();
    emit editEnded();
    return;
  }
  if (IsEnter(event->key()) && mods == Qt::NoModifier) {
    insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  if (IsArrow(event->key()) && mods == Qt::ControlModifier) {
    event->accept();
    emit moveRequested(event->key());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
  // An arrow alone stays in the cell, also at the edge of the text.
  if (IsArrow(event->key()) && mods == Qt::NoModifier) event->accept();
}

MLCellDelegate::MLCellDelegate(MultiLineGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* MLCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new MultiLineCellEditor(parent);
  connect(editor, &MultiLineCellEditor::editEnded, this, [this, editor] {
    emit const_cast<MLCellDelegate*>(this)->commitData(editor);
    emit const_cast<MLCellDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
  });
  connect(editor, &MultiLineCellEditor::moveRequested, grid_, [this](int key) { grid_->MoveFromEditor(key); });
  return editor;
}

void MLCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = cell.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
  const QString text = cell.text;
  // The cell as the style draws it (background, selection, check box), then its text.
  cell.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  if (text.isEmpty()) return;
  QTextLayout layout(QString(), cell.font, painter->device());
  const QRect room = textRect.adjusted(kTextInset, kTextInset, -kTextInset, 0);
  LayOutCellText(layout, text, room.width(), grid_->WordWrap());
  const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (cell.state & QStyle::State_Active)  ? QPalette::Normal
                                                                            : QPalette::Inactive;
  painter->save();
  painter->setClipRect(textRect);
  painter->setPen(cell.palette.color(
      group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  layout.draw(painter, room.topLeft());
  painter->restore();
}

QSize MLCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (cell.text.isEmpty()) return size;
  const QWidget* widget = cell.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // The table gives the column's width when it wraps; the text is laid out in that room.
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
  QTextLayout layout(QString(), cell.font);
  const qreal height = LayOutCellText(layout, cell.text, textRect.width() - 2 * kTextInset, grid_->WordWrap());
  size.setHeight(std::max(size.height(), static_cast<int>(std::ceil(height)) + 2 * kTextInset + 1));
  return size;
}

void MLCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<MultiLineCellEditor*>(editor);
  edit->setPlainText(index.data(Qt::EditRole).toString());
  edit->CaretToEnd();
}

void MLCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<MultiLineCellEditor*>(editor)->toPlainText(), Qt::EditRole);
}

void MLCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
  if (grid_->WordWrap()) {
    option->features |= QStyleOptionViewItem::WrapText;
  } else {
    option->features &= ~QStyleOptionViewItem::WrapText;
  }
}

MultiLineGrid::MultiLineGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new MLCellDelegate(this));
  setWordWrap(false);
  // A cell of many lines may be taller than the grid: it scrolls by pixels, so that each of
  // its lines can be brought into view.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void MultiLineGrid::SetWordWrap(bool on) {
  if (on == wordWrap()) return;
  setWordWrap(on);
  viewport()->update();
}

MultiLineCellEditor* MultiLineGrid::Editor() const {
  if (state() != QAbstractItemView::EditingState) return nullptr;
  for (auto* editor : viewport()->findChildren<MultiLineCellEditor*>()) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

void MultiLineGrid::EditCurrent() {
  if (!currentIndex().isValid()) return;
  if (state() != QAbstractItemView::EditingState) edit(currentIndex());
  if (MultiLineCellEditor* editor = Editor()) {
    editor->CaretToEnd();
    editor->setFocus();
  }
}

void MultiLineGrid::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  QTableWidget::keyPressEvent(event);
  // F2 and Enter open the cell's editor with the caret at the end of its text.
  if ((key == Qt::Key_F2 || IsEnter(key)) && (editTriggers() & QAbstractItemView::EditKeyPressed) != 0) {
    EditCurrent();
    event->accept();
  }
}

void MultiLineGrid::MoveFromEditor(int key) {
  // The edit ends, the grid moves as for the arrow alone, and the next cell is edited.
  const QModelIndex from = currentIndex();
  if (MultiLineCellEditor* editor = Editor()) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  const int row = from.row() + (key == Qt::Key_Down) - (key == Qt::Key_Up);
  const int column = from.column() + (key == Qt::Key_Right) - (key == Qt::Key_Left);
  if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) setCurrentCell(row, column);
  EditCurrent();
}

}  // namespace varnel::report
