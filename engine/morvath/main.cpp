// Morvath <medium folder> <log file>
// Writes "1" as the first log line when every management XML of the medium passes the
// outside scan, else "0" and one line per offending file. The check that starts it judges
// the medium in its own parse of each file, and leaves its verdict for this medium in the
// scan folder beside the log (engine/management_scan.h): that verdict is the log. Without
// one, the medium is scanned here (scan.h), and the files read are left in the scan folder
// (shared/folder_layout.h), made anew by each run.
#include <filesystem>
#include <iostream>

#include "engine/kanri_list.h"
#include "engine/management_scan.h"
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
  const std::filesystem::path logFolder = std::filesystem::path(argv[2]).parent_path();
  std::error_code ec;
  if (!logFolder.empty()) {
    const auto verdict = varnel::platform::ReadFileBytes(
        varnel::platform::PathToUtf8(varnel::shared::scan::FolderIn(logFolder) / varnel::engine::kScanVerdictName));
    if (const auto log = verdict ? varnel::engine::LogOfVerdict(*verdict, argv[1]) : std::nullopt) {
      if (!varnel::platform::WriteCp932File(argv[2], *log)) return kScanRefused;
      return log->starts_with("1") ? kScanPassed : kScanRefused;
    }
  }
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
