#pragma once
// Which documents of a medium the viewer opens with their associated program: never a
// program or script, whatever its name says.
#include <filesystem>

namespace varnel::viewer {

// By its extension or, whatever the extension, by the first bytes of the file.
bool IsProgramFile(const std::filesystem::path& file);

}  // namespace varnel::viewer
