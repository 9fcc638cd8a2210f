#pragma once
// Tests that run a program or plug-in from a program folder of their own copy it out of the
// built one. A program of the program folder finds the platform library beside itself and
// nowhere else, so the copy gets one beside it too.
#include <filesystem>
#include <string>
#include <system_error>

namespace varnel {

// Links the built platform library into folder, unless one is there.
inline void LinkPlatformLibrary(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path platform = folder / "libvarnel_platform.so";
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(platform, ec))) {
    fs::create_symlink(fs::path(VARNEL_BIN_DIR) / "libvarnel_platform.so", platform);
  }
}

// Copies NAME of the built program folder into folder (an existing file is kept), with the
// platform library beside it.
inline void CopyFromProgramFolder(const std::string& name, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::copy_file(fs::path(VARNEL_BIN_DIR) / name, folder / name, fs::copy_options::skip_existing);
  LinkPlatformLibrary(folder);
}

}  // namespace varnel
