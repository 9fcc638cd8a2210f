#pragma once
// Tests that run a program or plug-in from a program folder of their own copy it out of the
// built one. A program of the program folder finds our shared libraries (the platform's, with
// the edition registry, and its XML library) beside itself and nowhere else, so the copy gets them beside it too.
#include <filesystem>
#include <string>
#include <system_error>

namespace varnel {

// Links the built shared libraries into folder, each unless one is there.
inline void LinkSharedLibraries(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  for (const char* name : {"libvarnel_platform.so", "libvarnel_xml.so"}) {
    const fs::path library = folder / name;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(library, ec))) fs::create_symlink(fs::path(VARNEL_BIN_DIR) / name, library);
  }
}

// Copies NAME of the built program folder into folder (an existing file is kept), with the
// shared libraries beside it.
inline void CopyFromProgramFolder(const std::string& name, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::copy_file(fs::path(VARNEL_BIN_DIR) / name, folder / name, fs::copy_options::skip_existing);
  LinkSharedLibraries(folder);
}

// Copies the developer tool NAME (built beside the program folder) into folder, so that it
// acts on that folder, with the shared libraries beside it.
inline void CopyToolInto(const std::string& name, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::copy_file(fs::path(VARNEL_TOOLS_DIR) / name, folder / name, fs::copy_options::skip_existing);
  LinkSharedLibraries(folder);
}

}  // namespace varnel
