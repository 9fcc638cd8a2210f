// Morvath <medium folder> <log file>
// Writes "1" as the first log line when every management XML of the medium passes the
// outside scan (scan.h), else "0" and one line per offending file. The files it read are
// left in the scan folder beside the log (shared/folder_layout.h), made anew by each run.
#include <filesystem>
#include <iostream>

#include "engine/kanri_list.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/xml_reasons.h"
#include "scan.h"
#include "shared/folder_layout.h"

namespace {

// The exit codes, beside the log's first line.
constexpr int kScanPassed = 0;   // every management XML passed
constexpr int kScanRefused = 1;  // a file was refused, or the log could not be written
constexpr int kScanUsage = 2;    // not two arguments

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: Morvath <medium folder> <log file>\n";
    return kScanUsage;
  }
  const std::filesystem::path medium(argv[1]);
  std::error_code ec;
  std::vector<varnel::morvath::ScanFinding> findings;
  // What to examine is the table's, beside this program; without it nothing can pass.
  const auto table =
      varnel::engine::ReadKanriList(varnel::platform::ProgramFolder() / "CheckFile" / "XMLKanriList.CSV");
  if (!std::filesystem::is_directory(medium, ec)) {
    findings.push_back({argv[1], "メディアのフォルダがありません。"});
  } else if (!table) {
    findings.push_back({"CheckFile\\XMLKanriList.CSV", "XMLKanriList.CSVを読み込めません。"});
  } else if (const auto failure = varnel::platform::LoadXmlReasons(varnel::platform::ProgramFolder())) {
    // The parser's reasons would be told in English.
    findings.push_back({std::string("CheckFile\\") + varnel::platform::kXmlReasonTable, *failure});
  } else {
    // Only beside a log in a folder of its own: the user's temporary folder.
    const std::filesystem::path logFolder = std::filesystem::path(argv[2]).parent_path();
    std::filesystem::path copies;
    if (!logFolder.empty()) {
      copies = varnel::shared::scan::FolderIn(logFolder);
      std::filesystem::remove_all(copies, ec);
      if (!std::filesystem::create_directories(copies, ec)) copies.clear();
    }
    findings = varnel::morvath::ScanMedium(medium, *table, {}, copies);
  }
  if (!varnel::platform::WriteCp932File(argv[2], varnel::morvath::LogText(findings))) return kScanRefused;
  return findings.empty() ? kScanPassed : kScanRefused;
}
