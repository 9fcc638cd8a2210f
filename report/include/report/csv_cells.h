#pragma once
// One cell of the CSV report, written so that a spreadsheet (Excel, LibreOffice, a CSV
// reader of the Excel dialect) reads back the value it came from: a value holding a comma,
// a double quote, CR or LF is put in double quotes with its quotes doubled; any other value
// is written as it is, or in quotes where its section quotes every cell. The contractor's
// files are read by the owner's staff in a spreadsheet: a value from the medium that would be
// taken for a formula (beginning with "=", "+", "-", "@", TAB or CR) is written with a single
// quote in front, the usual form that keeps it text. The program's own texts are not.
#include <string>
#include <string_view>

namespace varnel::report {

enum class CellSource { Program, Medium };

std::string CsvCell(std::string_view value, CellSource source, bool quoted = false);
// The same cell put at the end of a line being written.
void AppendCsvCell(std::string& line, std::string_view value, CellSource source, bool quoted = false);

// Where the cells below a column heading of the result and file-presence lists come from:
// the medium numbers, marks, kinds and messages are the program's, the rest the medium's.
CellSource SourceOfColumn(std::string_view heading);

}  // namespace varnel::report
