#pragma once
// Folders and files on the media that no management XML declares: each is told as a
// notice in the file-structure list, since the owner's storage system would not take it
// over. Runs near the end of a check run, after the folder, existence and data-sheet checks.
#include <string>

namespace varnel::engine {

struct Engine;

void CheckUndeclaredItems(Engine& engine);

// Six characters "ORGnnn" with nnn digits other than "000".
bool IsOrgSubFolderName(const std::string& text);

}  // namespace varnel::engine
