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
  std::string text;
  if (source == CellSource::Medium && TakenForFormula(value)) text = "'";
  text += value;
  if (!quoted && !NeedsQuotes(text)) return text;
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + "\"";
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
