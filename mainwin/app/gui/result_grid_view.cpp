/*
 * Draws one result grid and sets its column widths. Grid rows count the header as row 0 while the
 * view's rows start at the first data row, so a view row becomes a grid row by adding 1. Reload
 * and resizing both end in LayOutColumns, which sets the widths from the viewport and then, on
 * some tabs, fits the last column to its text. The delegate paints each cell from the view's
 * state, so a change of focus, current row or registration mode has to repaint the viewport.
 */
#include "result_grid_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "mainwin/app/result_grids.h"

namespace varnel::mainwin {

namespace {

// The pink of blocking rows in registration mode.
const QColor kRegistTint(0xFF, 0xBF, 0xDF);
// Left and right of a cell's text as drawn below.
constexpr int kCellPadding = 8;

// Paints cells entirely by itself, without the base class. The view is its parent and so outlives
// its use of view_.
class ResultCellDelegate : public QStyledItemDelegate {
 public:
  explicit ResultCellDelegate(ResultGridView* view) : QStyledItemDelegate(view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QColor fill = option.palette.color(QPalette::Base);
    QColor ink = option.palette.color(QPalette::Text);
    // Selection is tested only outside registration mode, so a selected blocking row keeps its
    // pink.
    if (view_->RegistrationMode()) {
      if (view_->Tab() == 2 && view_->IsBlockingRow(index.row() + 1)) fill = kRegistTint;
    } else if (selected) {
      fill = option.palette.color(QPalette::Highlight);
      ink = option.palette.color(QPalette::HighlightedText);
    }
    painter->save();
    painter->fillRect(option.rect, fill);
    painter->setPen(ink);
    // A grid with a single column stays left-aligned, even on a tab that centres its first column.
    const bool centred = index.column() == 0 && CentresFirstColumn(view_->Tab()) &&
                         index.model()->columnCount() > 1;
    // This leaves 8 / 4 = 2 pixels on each side, 4 in all. FitLastColumn adds 8 to the text's
    // width, so the longest text still has 4 to spare.
    QRect text = option.rect.adjusted(kCellPadding / 4, 5, -kCellPadding / 4, 0);
    painter->drawText(text, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (view_->hasFocus() && index.row() == view_->currentIndex().row()) DrawFocusFrame(painter, option.rect, index, ink);
    painter->restore();
  }

 private:
  // A dotted frame round the whole row: each cell draws its part of it.
  void DrawFocusFrame(QPainter* painter, const QRect& cell, const QModelIndex& index, const QColor& ink) const {
    QPen pen(ink, 1, Qt::DotLine);
    painter->setPen(pen);
    const QRect r = cell.adjusted(0, 0, -1, -1);
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    const int column = index.column();
    if (column == 0) painter->drawLine(r.topLeft(), r.bottomLeft());
    const int columns = index.model()->columnCount();
    // The right edge is drawn by the last column, or by the one before a column of zero width.
    // With four columns and column 3 at zero, column 2 closes the frame.
    if (column + 1 == columns || view_->columnWidth(column + 1) == 0) painter->drawLine(r.topRight(), r.bottomRight());
  }

  ResultGridView* view_;
};

}  // namespace

// The tab number indexes the name and hint tables unchecked, so it must be a valid result tab.
ResultGridView::ResultGridView(std::size_t tab, QWidget* parent)
    : QTableView(parent), tab_(tab), model_(new GridTableModel(this)) {
  setObjectName(kGridNames[tab]);
  setStatusTip(QString::fromUtf8(kGridHints[tab]));
  setModel(model_);
  model_->SetEditable(tab != 2);  // the element-contents grid is read-only
  setItemDelegate(new ResultCellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab goes on to the next control, as in the grids of Windows programs; arrows move in the grid.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(24);
  // The user may drag a column, but the next Reload or resize computes the widths anew.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  setEditTriggers(tab == 2 ? QAbstractItemView::NoEditTriggers
                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

// The model goes first, since the layout reads its column count and cell texts.
void ResultGridView::Reload() {
  model_->Reload();
  LayOutColumns();
}

void ResultGridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  LayOutColumns();
}

void ResultGridView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // The frame spans the whole row, so the viewport is repainted rather than one cell.
  viewport()->update();
}

void ResultGridView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

void ResultGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  viewport()->update();
}

// The order matters: FitLastColumn reads the widths that ApplyColumnLayout has just set.
void ResultGridView::LayOutColumns() {
  ApplyColumnLayout();
  if (FitsLastColumn(tab_)) FitLastColumn();
}

void ResultGridView::ApplyColumnLayout() {
  const int columns = model_->columnCount();
  // The result is indexed by column below, so it must hold at least one width per column.
  const std::vector<int> widths = ColumnWidths(tab_, viewport()->width(), static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void ResultGridView::FitLastColumn() {
  const int columns = model_->columnCount();
  if (columns < 1) return;
  const int last = columns - 1;
  int others = 0;
  for (int c = 0; c < last; ++c) others += columnWidth(c);
  qsizetype longest = 0;
  int longestPixels = 0;
  // One more than the data rows, as the header's text is measured too: 5 data rows give r from 0
  // to 5.
  const int rows = model_->rowCount() + 1;
  for (int r = 0; r < rows; ++r) {
    const QString text = model_->CellText(r, last);
    longest = std::max(longest, text.length());
    longestPixels = std::max(longestPixels, fontMetrics().horizontalAdvance(text) + kCellPadding);
  }
  double points = font().pointSizeF();
  // A font set in pixels reports a point size of -1, so it is converted: 12 pixels at 96 dpi are
  // 12 * 72 / 96 = 9 points.
  if (points <= 0) points = font().pixelSize() * 72.0 / std::max(1, logicalDpiY());
  // A count of characters underrates full-width text: never narrower than the text drawn.
  // A single column leaves the list's 10 pixels of room, as it is laid out.
  if (last == 0) others = viewport()->width() - columnWidth(0);
  const int fitted = FitLastColumnWidth(others, viewport()->width(), static_cast<std::size_t>(longest), points);
  setColumnWidth(last, std::max(fitted, longestPixels));
}

// On tab 2 the predicate is called for each cell painted, so it should be quick, and whatever it
// captures must live as long as the view. It receives grid rows, the first data row being 1. An
// empty function means that no row blocks.
void ResultGridView::SetRegistrationTint(bool on, std::function<bool(int)> blocking) {
  registration_ = on;
  blocking_ = std::move(blocking);
  viewport()->update();
}

QString ResultGridView::CurrentRowText(int column) const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return {};
  return model_->CellText(current.row() + 1, column);
}

QString ResultGridView::CurrentRowId() const {
  const QModelIndex current = currentIndex();
  // The grid is tested as well as the index, because it is used directly here.
  if (!current.isValid() || model_->Grid() == nullptr) return {};
  return QString::fromStdString(model_->Grid()->Id(static_cast<std::size_t>(current.row()) + 1));
}

}  // namespace varnel::mainwin
