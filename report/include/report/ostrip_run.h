#pragma once
// Start-up of the report program without its windows: the arguments, the holders filled
// from the snapshot, and the batch output.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/holders.h"

namespace varnel::report {

struct OstripArgs {
  std::string versionText;   // argument 1
  std::string checkKind;     // argument 2
  int outputMode = 0;        // argument 3, when arguments 3 and 4 are both given
  std::string batchOutPath;  // argument 4
  bool Batch() const { return outputMode == 1 && !batchOutPath.empty(); }
};
OstripArgs ParseOstripArgs(const std::vector<std::string>& args);

using MessageSink = std::function<void(const std::string&)>;

struct ReportState {
  OstripArgs args;
  ReportHolders holders;
  std::filesystem::path workFolder;
  std::filesystem::path chkDataFolder;
  int mediaTotal = 0;
};

// Work folder, メディア総枚数 of the staging copy, the holders read from the snapshot and
// the snapshot deleted. Failures go to message; the start-up goes on.
void StartUp(ReportState& state, const MessageSink& message);

// The batch output: a CSV file for every extension but exactly ".pdf". Returns the exit
// code: 0 only when the file was written and no message was given.
int RunBatchOutput(const ReportState& state, const MessageSink& message);

}  // namespace varnel::report
