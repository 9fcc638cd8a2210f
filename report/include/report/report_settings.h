#pragma once
// The page limit and its notice, taken from the main program's folder.
#include <filesystem>
#include <functional>
#include <string>

namespace varnel::report {

struct ReportSettings {
  int pageLimit = 50;
  std::string noticeText;  // shown when the limit cut a report
};

// Kankyo.ini [LIMITPAGE] MAX (default 0; not a whole number: the message and 50) and the
// notice row of CheckFile\ErrMsg.CSV (the first row whose third field is "0"). An empty
// folder gives 50 and no notice.
ReportSettings ReadReportSettings(const std::filesystem::path& mainProgramFolder,
                                  const std::function<void(const std::string&)>& message);

// The main program's folder: this program's own when the main program lies there (they
// are installed side by side), else empty.
std::filesystem::path MainProgramFolder();
// The main program's settings, with the user's copy laid over them as the main program reads
// them; nothing where the main program is not beside this one.
void LayerMainProgramSettings();

// The notice for a cut report: the table's text, or a text of ours when the table has none.
std::string PageLimitNotice(const ReportSettings& settings);

// The batch job's notice for a cut PDF report: the report window's button it names is not
// there, so it names the ways a job has (a .csv report, a larger [LIMITPAGE] MAX in the
// settings, the user's copy of them included).
std::string BatchPageLimitNotice(const ReportSettings& settings);

}  // namespace varnel::report
