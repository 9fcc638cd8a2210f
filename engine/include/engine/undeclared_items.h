#pragma once
// Folders and files on the media that no management XML declares: each is told as a
// notice in the file-structure list, since the owner's storage system would not take it
// over. Runs near the end of a check run, after the folder, existence and data-sheet checks.
#include <string>
#include <string_view>

#include "engine/boring_runs.h"
#include "engine/declared_folders.h"

namespace varnel::engine {

struct Engine;

// The XMLs and DTDs of the named folders and the boring DTDs found present count as declared.
void CheckUndeclaredItems(Engine& engine, const DeclaredFolderTable& declaredFolders, const BoringDtdTable& boringDtds,
                          const StagedFolderTexts& texts);

// Six characters "ORGnnn" with nnn digits other than "000".
bool IsOrgSubFolderName(std::string_view text);

}  // namespace varnel::engine
