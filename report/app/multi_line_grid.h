#pragma once
// A string grid whose cells show and edit text of several lines (MultiLineGrid), with its
// cell editor (MultiLineCellEditor). A component of its own, independent of the report.
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace varnel::report {

// The cell editor: a multi-line edit field. Enter starts a new line, Ctrl+Enter ends the
// edit, an arrow moves the caret inside the text and never leaves the cell, Ctrl with an
// arrow goes on to the neighbouring cell.
class MultiLineCellEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit MultiLineCellEditor(QWidget* parent = nullptr);

  // The caret at the end of the text, nothing selected.
  void CaretToEnd();

 signals:
  void editEnded();
  // The arrow key of a Ctrl+arrow, for the grid to move as if the arrow were pressed alone.
  void moveRequested(int key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class MultiLineGrid : public QTableWidget {
  Q_OBJECT
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
 public:
  explicit MultiLineGrid(QWidget* parent = nullptr);

  bool WordWrap() const { return wordWrap(); }
  // A change is kept and the grid drawn again; off when created.
  void SetWordWrap(bool on);

  // The open cell editor, or nullptr.
  MultiLineCellEditor* Editor() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class MLCellDelegate;
  void MoveFromEditor(int key);
  void EditCurrent();
};

// Draws a cell's text from its top left as an edit field lays it out: its own line breaks
// and, when the grid wraps, breaks at word boundaries, a word longer than the cell broken
// where the cell ends; a row sized by it holds every line. Makes the multi-line editor.
class MLCellDelegate : public QStyledItemDelegate {
 public:
  explicit MLCellDelegate(MultiLineGrid* grid);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  MultiLineGrid* grid_;
};

}  // namespace varnel::report
