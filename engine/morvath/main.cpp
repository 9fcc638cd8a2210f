// Morvath <medium folder> <log file>
// Writes "1" as the first log line when every management XML of the medium passes the
// outside scan, else "0" and one line per offending file. The check that starts it judges
// the medium in its own parse of each file, and leaves its verdict for this medium in the
// scan folder beside the log (engine/management_scan.h): that verdict is the log. Without
// one, the medium is scanned by the module beside this program (scan_module.cpp): only that
// scan parses XML, so the usual start, with a verdict, does not load the parser at all.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/management_scan.h"
#include "morvath_exit.h"
#include "platform/cp932.h"
#include "platform/dynlib.h"
#include "platform/paths.h"
#include "shared/folder_layout.h"

int main(int argc, char** argv) {
  using namespace varnel::morvath;
  if (argc != 3) {
    std::fputs("usage: Morvath <medium folder> <log file>\n", stderr);
    return kScanUsage;
  }
  const std::filesystem::path logFolder = std::filesystem::path(argv[2]).parent_path();
  if (!logFolder.empty()) {
    const auto verdict = varnel::platform::ReadFileBytes(
        varnel::platform::PathToUtf8(varnel::shared::scan::FolderIn(logFolder) / varnel::engine::kScanVerdictName));
    if (const auto log = verdict ? varnel::engine::LogOfVerdict(*verdict, argv[1]) : std::nullopt) {
      if (!varnel::platform::WriteCp932File(argv[2], *log)) return kScanRefused;
      return log->starts_with("1") ? kScanPassed : kScanRefused;
    }
  }
  // The module stays loaded for the rest of the process: the parser's state lives until the
  // process ends, as it did when the scan was part of the program. Without its scan nothing
  // can pass.
  return varnel::platform::RunProgramModule(
      kScanModule, kScanEntry, argc, argv,
      [&](const std::string& file, const std::string& error) {
        varnel::platform::WriteCp932File(argv[2], varnel::engine::LogText({{file, error}}));
        return kScanRefused;
      },
      true);
}
