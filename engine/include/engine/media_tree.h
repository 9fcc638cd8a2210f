#pragma once
// What the media of a run hold, as the checks read it: every folder and file found on them
// (the folder, undeclared-item, path-length and totals checks read these, the declarations
// mark them), and the folder lists of the check targets that the existence exports search.
// The media-tree and folder-structure steps fill them medium by medium.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "shared/folder_lists.h"

namespace varnel::engine {

// One folder or file found on a medium.
struct TStrcFileFolderTbl {
  std::string MNo;   // decimal
  std::string Name;  // relative, "\" replaced by "/", upper-cased
  std::string Path;  // full path, upper-cased
  int Umu = 0;       // 1 once declared by a management XML
};

// The folder lists, by the one numbering of shared/folder_lists.h.
using shared::FolderList;
using enum shared::FolderList;

// Each list is "<n*PATH>" items of the media so far; index 0 is unused so the entries read as
// the folders are numbered.
using FolderLists = std::array<std::string, shared::kFolderListCount + 1>;

struct MediaTree {
  std::vector<TStrcFileFolderTbl> folders;
  std::vector<TStrcFileFolderTbl> files;
  FolderLists folderLists;
};

}  // namespace varnel::engine
