#pragma once
// The program folder a developer tool acts on. The tools are built beside the program
// folder, not in it (it ships only the program): a tool takes the folder it lies in when that
// holds the data of one (a test's own copy of a program folder), and the built program
// folder otherwise.
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace varnel::tools {

inline void UseToolProgramFolder() {
  const std::filesystem::path own = platform::ProgramFolder();
  std::error_code ec;
  if (std::filesystem::is_directory(own / "CheckFile", ec)) return;
  platform::SetProgramFolder(VARNEL_BUILT_PROGRAM_FOLDER);
}

}  // namespace varnel::tools
