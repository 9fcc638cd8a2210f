#include "engine/grid_model.h"

namespace varnel::engine {

namespace {
const std::string kEmpty;
}

const std::string& GridModel::Cell(std::size_t row, std::size_t col) const {
  if (row >= cells.size() || col >= cells[row].size()) return kEmpty;
  return cells[row][col];
}

void GridModel::SetCell(std::size_t row, std::size_t col, std::string text) {
  if (row >= cells.size()) SetRowCount(row + 1);
  if (col >= ColumnCount()) {
    for (auto& r : cells) r.resize(col + 1);
  }
  cells[row][col] = std::move(text);
}

void GridModel::SetRowCount(std::size_t rows) {
  const std::size_t columns = ColumnCount() == 0 ? 1 : ColumnCount();
  cells.resize(rows);
  for (auto& r : cells) r.resize(columns);
}

}  // namespace varnel::engine
