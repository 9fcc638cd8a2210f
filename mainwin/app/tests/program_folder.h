#pragma once
// A program folder of a test's own, with settings a run may write: the built one's data files
// copied (the program reads no data through a link), its programs and plug-ins linked.
#include <filesystem>

namespace varnel::testing {

inline std::filesystem::path PrivateProgramFolder(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path folder = root / "program";
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(VARNEL_BIN_DIR)) {
    const fs::path target = folder / entry.path().filename();
    const bool program = entry.is_regular_file() && (fs::status(entry.path()).permissions() & fs::perms::owner_exec) !=
                                                        fs::perms::none;
    if (program) {
      fs::create_symlink(entry.path(), target);
    } else {
      fs::copy(entry.path(), target, fs::copy_options::recursive);
    }
  }
  return folder;
}

}  // namespace varnel::testing
