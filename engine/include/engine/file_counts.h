#pragma once
// The files of each standard folder of each medium, counted while the medium is in hand,
// for the file-count tab of the totals view.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/listing_cache.h"

namespace varnel::engine {

struct Engine;

// One row of a folder list or management-file list: path below the medium root, row caption.
struct PathCaption {
  std::string path;
  std::string caption;
};
// Folder lists of the file-count grid ("REPORT\" …), 24 rows for "D", 17 for "C": the
// counted folders of the job kind's deliverable kinds, kind by kind.
const std::vector<PathCaption>& FileCountFolders(const std::string& kind);

// Counter values: files in the folder and below; -1 when the folder is absent on the
// medium or does not apply to the set's edition.
struct FileCountTables {
  std::vector<std::vector<int>> recordsD;  // TFileCntRecD, one per medium in order
  std::vector<std::vector<int>> recordsC;  // TFileCntRecC

  void Clear();
  const std::vector<std::vector<int>>& Of(const std::string& kind) const { return kind == "D" ? recordsD : recordsC; }
};

// The files below the folder of the medium whose root is mediumRoot, hidden ones included:
// regular files and links to one inside the medium (platform::CountFilesBelow).
int CountFilesRecursive(const std::filesystem::path& folder, platform::ListingCache* listing = nullptr,
                        const std::filesystem::path& mediumRoot = {});

// One record for the current medium (MediaRoot, CheckKind).
void GetFileCountMain(FileCountTables& tables, const Engine& engine);

}  // namespace varnel::engine
