#pragma once
// A result list or table as plain data: what a string grid shows, without any GUI.
// Row 0 is the header row. A grid always shows at least two rows (header + one),
// so an empty list keeps one blank data row.
#include <cstddef>
#include <string>
#include <vector>

namespace varnel::engine {

struct GridModel {
  std::vector<std::vector<std::string>> cells;  // [row][column], UTF-8
  // The result lists: the catalogue id of the finding each row holds (shared/
  // finding_catalogue.h), by row; a row beyond them, the header among them, holds none.
  // Other grids have none.
  std::vector<std::string> ids;

  std::size_t RowCount() const { return cells.size(); }
  std::size_t ColumnCount() const { return cells.empty() ? 0 : cells.front().size(); }
  const std::string& Cell(std::size_t row, std::size_t col) const;
  void SetCell(std::size_t row, std::size_t col, std::string text);  // grows as needed
  void SetRowCount(std::size_t rows);                                // keeps the column count
  const std::string& Id(std::size_t row) const;
  void SetId(std::size_t row, std::string id);
  // Appends a row of cells and its finding.
  void AddRow(std::vector<std::string> row, std::string id);
  // Every row and finding gone.
  void Clear();
};

}  // namespace varnel::engine
