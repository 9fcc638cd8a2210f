#pragma once
// One batch check run of a medium set in a private temp folder, as a job scheduler starts it:
// argument 1 the management file ("<>" for the medium number), 2 the report, 3 the selection.
// The selection is 0: the sample sets are neither Corvata nor BIM/CIM works, so neither works
// box is ticked (a management file of a standard that declares them still decides).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "folders_under_test.h"
#include "platform/cp932.h"
#include "platform/process.h"

namespace varnel::report::testing {

struct BatchRun {
  std::filesystem::path root;    // private folder of the run, removed by the caller
  std::filesystem::path report;  // argument 2
  platform::ProcessResult process;
  std::optional<std::string> reason;  // ChkErrRes.txt beside the report, UTF-8
  std::string errors;                 // what the run wrote to stderr

  std::optional<std::string> ReportText() const {
    const auto bytes = platform::ReadFileBytes(report.string());
    if (!bytes) return std::nullopt;
    return platform::Cp932ToUtf8(*bytes);
  }
  // The report after its date line, which differs from day to day ("" when none was written).
  std::string ReportAfterDateLine() const {
    const std::string text = ReportText().value_or("");
    const auto date = text.find("チェック日：");
    if (date == std::string::npos) return text;
    const auto end = text.find('\n', date);
    return end == std::string::npos ? std::string() : text.substr(end + 1);
  }
};

// A program folder of its own below root: the built one with some of its data files
// replaced (relative path -> bytes). The main program and the report program are copies,
// since each finds its folder (and the data beside it) by its own path, and so are the data
// files, since the programs read none through a link; the other programs and the plug-ins,
// which read the data beside their host, link to the built ones.
inline std::filesystem::path ProgramFolderWith(const std::filesystem::path& root,
                                               const std::map<std::string, std::string>& replaced) {
  namespace fs = std::filesystem;
  const fs::path built = ProgramFolderUnderTest();
  const fs::path folder = root / "program";
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(built)) {
    const std::string name = entry.path().filename().string();
    const bool program = entry.is_regular_file() &&
                         (fs::status(entry.path()).permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (program && name != "Varnel" && name != "Ostrip") {
      fs::create_symlink(entry.path(), folder / name);
    } else {
      fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
    }
  }
  for (const auto& [rel, bytes] : replaced) {
    fs::remove(folder / rel);
    std::ofstream(folder / rel, std::ios::binary) << bytes;
  }
  return folder;
}

// works: the works selection of argument 3 (0 neither, 1 Corvata, 2 BIM/CIM, 3 both);
// prepare, when given, is called with the run's folder before the run starts.
inline BatchRun RunBatch(const std::string& name, const std::filesystem::path& managementFile,
                         const std::string& reportName = "result.csv", const std::string& works = "0",
                         const std::filesystem::path& programFolder = ProgramFolderUnderTest(),
                         const std::function<void(const std::filesystem::path&)>& prepare = {}) {
  namespace fs = std::filesystem;
  BatchRun run;
  run.root = fs::temp_directory_path() / ("varnel-batch-" + name);
  fs::remove_all(run.root);
  fs::create_directories(run.root / "temp");
  fs::permissions(run.root / "temp", fs::perms::owner_all, fs::perm_options::replace);
  setenv("VARNEL_TEMP", (run.root / "temp").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  run.report = run.root / "out" / reportName;
  if (prepare) prepare(run.root);
  platform::ProcessOptions options;
  options.timeout = std::chrono::milliseconds(120000);
  options.errorFile = run.root / "stderr.txt";
  run.process = platform::RunProcess(programFolder / "Varnel",
                                     {managementFile.string(), run.report.string(), works}, options);
  unsetenv("VARNEL_TEMP");
  run.reason = platform::ReadCp932File((run.root / "out" / "ChkErrRes.txt").string());
  run.errors = platform::ReadFileBytes(options.errorFile.string()).value_or("");
  return run;
}

}  // namespace varnel::report::testing
