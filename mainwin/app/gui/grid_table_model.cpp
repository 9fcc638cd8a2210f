/*
 * Shows an engine grid in a Qt view without copying it. Cells are read through CellText when the
 * view asks, with grid row 0 given out as the header and Qt row r standing for grid row r + 1.
 * Edits go straight back into the engine's grid. The model does not notice changes the engine
 * makes by itself, so Reload has to follow them.
 */
#include "grid_table_model.h"

namespace varnel::mainwin {

GridTableModel::GridTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridTableModel::SetGrid(engine::GridModel* grid) {
  // The pointer changes between the begin and end calls, so that views drop their old indexes and
  // ask for the sizes anew.
  beginResetModel();
  grid_ = grid;
  endResetModel();
}

void GridTableModel::Reload() {
  beginResetModel();
  endResetModel();
}

QString GridTableModel::CellText(int gridRow, int column) const {
  // Header and data requests both end here, so a grid that has shrunk since the view last asked
  // gives empty text instead of a read past its end.
  if (grid_ == nullptr || gridRow < 0 || column < 0) return {};
  if (static_cast<std::size_t>(gridRow) >= grid_->RowCount() ||
      static_cast<std::size_t>(column) >= grid_->ColumnCount()) {
    return {};
  }
  return QString::fromStdString(grid_->Cell(gridRow, column));
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent asks for the children of a cell, and a table has none. A grid without even a
  // header row must not reach the subtraction below.
  if (parent.isValid() || grid_ == nullptr || grid_->RowCount() < 1) return 0;
  return static_cast<int>(grid_->RowCount() - 1);
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || grid_ == nullptr) return 0;
  return static_cast<int>(grid_->ColumnCount());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
      return CellText(index.row() + 1, index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    default:
      return {};
  }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return CellText(0, section);
    case Qt::TextAlignmentRole: {
      // The last header of a grid of several columns is left-aligned, the others centred.
      const int columns = columnCount();
      // With 3 columns, section 2 is left-aligned; the header of a single column is centred.
      const bool left = columns > 1 && section == columns - 1;
      return QVariant::fromValue((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    default:
      return {};
  }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable_) result |= Qt::ItemIsEditable;
  return result;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Editability is tested here as well as in flags, because setData can be called without asking
  // flags first.
  if (!editable_ || grid_ == nullptr || !index.isValid() || role != Qt::EditRole) return false;
  grid_->SetCell(static_cast<std::size_t>(index.row() + 1), static_cast<std::size_t>(index.column()),
                 value.toString().toStdString());
  // The roles named are the ones that data answers with the cell text.
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
  return true;
}

}  // namespace varnel::mainwin
