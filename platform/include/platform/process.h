#pragma once
// Process start and wait by argument vector; never through a shell.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "platform/export.h"

namespace varnel::platform {

struct ProcessOptions {
  bool hidden = false;                                // no window (console programs)
  std::optional<std::chrono::milliseconds> timeout;   // RunProcess: kill after this long
  std::filesystem::path workingDirectory;             // empty: inherit
  bool pumpWhileWaiting = false;                      // RunProcess: ProcessMessages() while waiting
  std::filesystem::path outputFile;                   // standard output into this file (new); empty: inherit
  std::filesystem::path errorFile;                    // standard error likewise
};

struct ProcessResult {
  bool started = false;
  bool timedOut = false;  // killed at the time limit
  int exitCode = -1;      // valid when started and not timed out
  std::string error;      // why it did not start (Japanese)
};

// Starts and waits.
VARNEL_PLATFORM_API ProcessResult RunProcess(const std::filesystem::path& program,
                                             const std::vector<std::string>& args,
                                             const ProcessOptions& options = {});
// Starts without waiting (detached). Returns false and sets error when it could not start.
VARNEL_PLATFORM_API bool StartProcess(const std::filesystem::path& program,
                                      const std::vector<std::string>& args,
                                      const ProcessOptions& options = {},
                                      std::string* error = nullptr);

// The exit code of a program whose work is written and closed, ending it at once: what it
// built for its whole life (tables, lists, caches) goes with the process instead of being
// freed piece by piece. The sanitizer builds return the code instead, so that the leak check
// still runs when main returns it.
VARNEL_PLATFORM_API int EndProcess(int code);

}  // namespace varnel::platform
