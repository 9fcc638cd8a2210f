#pragma once
// The data folder of the source tree, which the build copies beside the programs (or the
// copy the tests are pointed at).
#include <filesystem>

#include "folders_under_test.h"

inline std::filesystem::path DataFolder() { return varnel::DataFolderUnderTest(); }
