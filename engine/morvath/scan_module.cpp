// Morvath's scan of a medium for which the check left no verdict (main.cpp): the management
// XMLs streamed through the parser, each file read whole left in the scan folder.
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/kanri_list.h"
#include "morvath_exit.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/xml_reasons.h"
#include "scan.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"

extern "C" VARNEL_EXPORT int VarnelScanMedium(int argc, char** argv) {
  using namespace varnel::morvath;
  if (argc != 3) return kScanUsage;
  const std::filesystem::path medium(argv[1]);
  const std::filesystem::path logFolder = std::filesystem::path(argv[2]).parent_path();
  std::error_code ec;
  std::vector<ScanFinding> findings;
  // What to examine is the table's, beside the program; without it nothing can pass.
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
    findings = ScanMedium(medium, *table, {}, copies);
  }
  if (!varnel::platform::WriteCp932File(argv[2], LogText(findings))) return kScanRefused;
  return findings.empty() ? kScanPassed : kScanRefused;
}
