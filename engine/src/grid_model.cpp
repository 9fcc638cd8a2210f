/*
 * Holds a list as rows of text cells, with row ids kept beside them by row number. Reading outside
 * the grid gives an empty string, while writing there grows it.
 */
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
    // Widens every row, not just the one written.
    for (auto& r : cells) r.resize(col + 1);
  }
  cells[row][col] = std::move(text);
}

void GridModel::SetRowCount(std::size_t rows) {
  const std::size_t columns = ColumnCount() == 0 ? 1 : ColumnCount();
  cells.resize(rows);
  for (auto& r : cells) r.resize(columns);
  // Ids go with their dropped rows, so a row added later cannot inherit one; they may stay shorter
  // than the rows.
  if (ids.size() > rows) ids.resize(rows);
}

const std::string& GridModel::Id(std::size_t row) const { return row < ids.size() ? ids[row] : kEmpty; }

void GridModel::SetId(std::size_t row, std::string id) {
  if (row >= cells.size()) SetRowCount(row + 1);
  if (row >= ids.size()) ids.resize(row + 1);
  ids[row] = std::move(id);
}

void GridModel::AddRow(std::vector<std::string> row, std::string id) {
  cells.push_back(std::move(row));
  SetId(cells.size() - 1, std::move(id));
}

void GridModel::Clear() {
  cells.clear();
  ids.clear();
}

}  // namespace varnel::engine
