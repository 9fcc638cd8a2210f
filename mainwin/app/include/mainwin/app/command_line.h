#pragma once
// The three run modes chosen by the command line of the main program.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::mainwin {

enum class RunMode {
  Unset,         // arguments that select no mode: the window keeps its designed state
  Interactive,   // no argument
  Registration,  // exactly five arguments, from the outside registration program
  Batch,         // any other count with arguments 1 to 3 non-empty
};

struct CommandLine {
  RunMode mode = RunMode::Unset;
  // Batch.
  std::string indexPattern;  // argument 1; "<>" stands for the medium number
  std::string indexPatternGiven;  // argument 1 as the user wrote it, for the messages
  std::string outPath;       // argument 2: the report file
  std::string outPathGiven;  // argument 2 as the user wrote it, for the messages
  int checkSel = 0;          // argument 3: the check-selection preset
  // Registration.
  std::string regCallerCaption;  // argument 1
  std::string regChkTblDir;      // argument 4 (may be empty)
  // Set when the start-up cannot go on (batch): the Japanese reason.
  std::string failure;
};

// args without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// A batch line with its management-file pattern and report path turned into the paths of the
// file system once: "\" taken as a separator and made absolute against the caller's folder,
// so that the guard, the writers and the final test all name one file, and nothing later
// (another current folder, the report program's own) changes it. Other modes are returned
// unchanged.
CommandLine WithAbsoluteBatchPaths(CommandLine line, const std::filesystem::path& callerFolder);
// The folder the program was started in (empty when it cannot be told).
std::filesystem::path CallerFolder();

// Strict decimal integer (optional sign, digits only, within int); false otherwise.
bool ParseStrictInt(std::string_view text, int* value);

// True when the folder part of a path holds two backslashes in a row (a network path).
bool HasNetworkFolder(std::string_view path);

// A command line that only asks about the program: --help (-h) or --version alone.
enum class InfoRequest { None, Help, Version };
InfoRequest InfoRequestOf(const std::vector<std::string>& args);
// What --help prints: the batch job's arguments, environment and exit codes.
std::string BatchUsageText();
// What --version prints.
std::string VersionText();
// The hint a desktop start without a display gets: how to run the check unattended.
inline constexpr const char* kBatchHint = "一括チェックは「Varnel 管理ファイル 結果ファイル 対象工事番号」で実行できます（Varnel --help）。";

inline constexpr const char* kNetworkPathMessage = "ネットワーク上のファイルを参照することはできません。";

}  // namespace varnel::mainwin
