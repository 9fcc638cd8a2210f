/*
 * Lets a table's cells hold several lines of text that are edited in place. The grid installs a
 * delegate that creates a plain text editor for a cell, fills it from the model's edit role and
 * writes the text back there. The editor decides on each key whether it edits text, ends the edit
 * or asks for a neighbouring cell, and reports the last two by signals. The delegate answers the
 * first signal itself and passes the second to the grid, which commits, moves and opens the next
 * editor.
 */
#include "ml_string_grid.h"

#include <QKeyEvent>

namespace varnel::report {

namespace {

bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

TMLInplaceEdit::TMLInplaceEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("MLInplaceEdit");
  setFrameShape(QFrame::NoFrame);
  // The text scrolls in both directions rather than wrapping under the caret.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
}

void TMLInplaceEdit::CaretToEnd() {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
}

void TMLInplaceEdit::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is masked out, so that Enter on the numeric keypad still compares equal to no
  // modifier.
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

MLCellDelegate::MLCellDelegate(TMLStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* MLCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new TMLInplaceEdit(parent);
  connect(editor, &TMLInplaceEdit::editEnded, this, [this, editor] {
    // The commit has to come before the close, since it makes the view read the text out of this
    // editor through setModelData.
    emit const_cast<MLCellDelegate*>(this)->commitData(editor);
    emit const_cast<MLCellDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
  });
  connect(editor, &TMLInplaceEdit::moveRequested, grid_, [this](int key) { grid_->MoveFromEditor(key); });
  return editor;
}

void MLCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<TMLInplaceEdit*>(editor);
  edit->setPlainText(index.data(Qt::EditRole).toString());
  // setPlainText leaves the caret at the start of the text.
  edit->CaretToEnd();
}

void MLCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<TMLInplaceEdit*>(editor)->toPlainText(), Qt::EditRole);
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

TMLStringGrid::TMLStringGrid(QWidget* parent) : QTableWidget(parent) {
  // A view does not own its delegate; the grid is passed as parent so that the delegate is deleted
  // with it.
  setItemDelegate(new MLCellDelegate(this));
  setWordWrap(false);
}

void TMLStringGrid::SetWordWrap(bool on) {
  if (on == wordWrap()) return;
  setWordWrap(on);
  viewport()->update();
}

// A closed editor can remain a hidden child of the viewport until its deferred deletion, so only a
// visible one counts. Null means that no cell is being edited.
TMLInplaceEdit* TMLStringGrid::Editor() const {
  if (state() != QAbstractItemView::EditingState) return nullptr;
  for (auto* editor : viewport()->findChildren<TMLInplaceEdit*>()) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

void TMLStringGrid::EditCurrent() {
  if (!currentIndex().isValid()) return;
  // No editor opens for a cell that cannot be edited, and the lookup below then gives null.
  if (state() != QAbstractItemView::EditingState) edit(currentIndex());
  if (TMLInplaceEdit* editor = Editor()) {
    editor->CaretToEnd();
    editor->setFocus();
  }
}

void TMLStringGrid::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // If the base class has already opened the editor for this key, EditCurrent only places the
  // caret and the focus.
  QTableWidget::keyPressEvent(event);
  // F2 and Enter open the cell's editor with the caret at the end of its text.
  if ((key == Qt::Key_F2 || IsEnter(key)) && (editTriggers() & QAbstractItemView::EditKeyPressed) != 0) {
    EditCurrent();
    event->accept();
  }
}

void TMLStringGrid::MoveFromEditor(int key) {
  // The edit ends, the grid moves as for the arrow alone, and the next cell is edited.
  const QModelIndex from = currentIndex();
  if (TMLInplaceEdit* editor = Editor()) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  // Each comparison counts as 0 or 1: from row 2, column 1, Down gives row 3 and Left gives column
  // 0. Left from column 0 gives -1, which fails the range test, so the same cell is opened again.
  const int row = from.row() + (key == Qt::Key_Down) - (key == Qt::Key_Up);
  const int column = from.column() + (key == Qt::Key_Right) - (key == Qt::Key_Left);
  if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) setCurrentCell(row, column);
  EditCurrent();
}

}  // namespace varnel::report
