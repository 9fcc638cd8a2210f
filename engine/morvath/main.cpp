// Morvath <medium folder> <log file>
// Writes "1" as the first log line when every XML of the medium is well-formed and
// finds its DTD, else "0" and one line per offending file.
#include <filesystem>
#include <iostream>

#include "platform/cp932.h"
#include "platform/heap.h"
#include "scan.h"

int main(int argc, char** argv) {
  varnel::platform::TuneHeapForChecks();
  if (argc != 3) {
    std::cerr << "usage: Morvath <medium folder> <log file>\n";
    return 2;
  }
  const std::filesystem::path medium(argv[1]);
  std::error_code ec;
  std::vector<varnel::morvath::ScanFinding> findings;
  if (!std::filesystem::is_directory(medium, ec)) {
    findings.push_back({argv[1], "メディアのフォルダがありません。"});
  } else {
    findings = varnel::morvath::ScanMedium(medium);
  }
  if (!varnel::platform::WriteCp932File(argv[2], varnel::morvath::LogText(findings))) return 1;
  return findings.empty() ? 0 : 1;
}
