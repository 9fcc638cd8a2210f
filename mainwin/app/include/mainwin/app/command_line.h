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
  std::string outPath;       // argument 2: the report file
  int checkSel = 0;          // argument 3: the check-selection preset
  // Registration.
  std::string regCallerCaption;  // argument 1
  std::string regChkTblDir;      // argument 4 (may be empty)
  // Set when the start-up cannot go on (batch): the Japanese reason.
  std::string failure;
};

// args without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// A batch line with its management-file pattern and report path made absolute against the
// caller's folder, so that nothing later (another current folder, the report program's
// own) changes what they name. Other modes, and absolute paths, are returned unchanged.
CommandLine WithAbsoluteBatchPaths(CommandLine line, const std::filesystem::path& callerFolder);
// The folder the program was started in (empty when it cannot be told).
std::filesystem::path CallerFolder();

// Strict decimal integer (optional sign, digits only, within int); false otherwise.
bool ParseStrictInt(std::string_view text, int* value);

// True when the folder part of a path holds two backslashes in a row (a network path).
bool HasNetworkFolder(std::string_view path);

inline constexpr const char* kNetworkPathMessage = "ネットワーク上のファイルを参照することはできません。";

}  // namespace varnel::mainwin
