#pragma once
// The CSV result file: the whole result of a check run in comma-separated sections,
// CP932 text with CR LF line ends.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/holders.h"

namespace varnel::report {

// 1 = messages and totals, 2 = messages only, 3 = totals and file presence only.
enum class ReportSelection { All = 1, MessagesOnly = 2, TotalsOnly = 3 };
// What a report can hold of what was asked: without the totals view only the messages.
ReportSelection AvailableSelection(ReportSelection asked, bool totalsCarried);

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};
CalendarDate Today();

struct CsvInput {
  const ReportHolders* holders = nullptr;
  std::string versionText;
  std::string checkKind;                // "D" design work; anything else construction works
  std::filesystem::path workFolder;     // holds CD\INDEX_<kind>.XML
  ReportSelection selection = ReportSelection::All;
  CalendarDate date;
  // Messages for the user ("重複項目でエラーが発生しました。"); the output goes on.
  std::function<void(const std::string&)> message;
};

// Data rows of a file-presence list ("C1".."C7", "D1".."D7"); 0 for any other code.
int GetRecCount(const ReportHolders& holders, const std::string& code);

// The lines of the file, UTF-8, without line ends.
std::vector<std::string> BuildCsvLines(const CsvInput& input);

// Writes the file anew, only ever as a regular file. False with *error (Japanese) when it
// could not be written; a file that could not be created is not left behind.
bool CSVOUT(const std::filesystem::path& file, const CsvInput& input, std::string* error);
// Why a report is not written where a pipe, device or folder stands at its path.
std::string NotRegularOutputText(const std::string& path);

}  // namespace varnel::report
