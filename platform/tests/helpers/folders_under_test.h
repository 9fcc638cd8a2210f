#pragma once
// The program folder and the data folder the tests read: the build's and the source tree's,
// or the copies that VARNEL_TEST_PROGRAM_FOLDER and VARNEL_TEST_DATA_FOLDER name, so that the
// suites that read the data run again over changed data (an edition added to a copy).
#include <cstdlib>
#include <filesystem>

namespace varnel {

inline std::filesystem::path ProgramFolderUnderTest() {
  const char* copy = std::getenv("VARNEL_TEST_PROGRAM_FOLDER");
  return copy != nullptr && *copy != '\0' ? std::filesystem::path(copy) : std::filesystem::path(VARNEL_BIN_DIR);
}

#if defined(VARNEL_SOURCE_DIR)
inline std::filesystem::path DataFolderUnderTest() {
  const char* copy = std::getenv("VARNEL_TEST_DATA_FOLDER");
  return copy != nullptr && *copy != '\0' ? std::filesystem::path(copy)
                                          : std::filesystem::path(VARNEL_SOURCE_DIR) / "data";
}
#endif

}  // namespace varnel
