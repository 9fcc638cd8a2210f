#include "report/csv_cells.h"

#include <array>

namespace varnel::report {

namespace {

bool TakenForFormula(std::string_view value) {
  return !value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
}

// A comma, double quote, CR or LF (one pass: a set search per character costs a call each).
bool NeedsQuotes(std::string_view text) {
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

std::string CsvCell(std::string_view value, CellSource source, bool quoted) {
  std::string cell;
  AppendCsvCell(cell, value, source, quoted);
  return cell;
}

void AppendCsvCell(std::string& line, std::string_view value, CellSource source, bool quoted) {
  const bool mark = source == CellSource::Medium && TakenForFormula(value);
  // The mark holds none of the characters that call for quotes.
  if (!quoted && !NeedsQuotes(value)) {
    if (mark) line += '\'';
    line += value;
    return;
  }
  line += '"';
  if (mark) line += '\'';
  for (std::size_t quote = value.find('"'); quote != std::string_view::npos; quote = value.find('"')) {
    line.append(value.substr(0, quote + 1)).push_back('"');
    value.remove_prefix(quote + 1);
  }
  line += value;
  line += '"';
}

CellSource SourceOfColumn(std::string_view heading) {
  static constexpr std::array<std::string_view, 5> kProgram = {"メディア番号", "メッセージ", "メッセージ説明", "有無",
                                                               "ファイル種類"};
  for (const std::string_view program : kProgram) {
    if (heading == program) return CellSource::Program;
  }
  return CellSource::Medium;
}

}  // namespace varnel::report
