#pragma once
// The data folder of the source tree, which the build copies beside the programs.
#include <filesystem>

inline std::filesystem::path DataFolder() { return std::filesystem::path(VARNEL_SOURCE_DIR) / "data"; }
