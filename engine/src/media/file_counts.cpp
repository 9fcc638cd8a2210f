/*
 * Appends one row of file counts per call to the design or the construction table, with a place
 * for each folder that the deliverables of that job kind declare as counted. A row's positions
 * match the list from FileCountFolders, so path and caption are found by the same index. In a row
 * -1 stands for a folder that was not counted, which keeps it apart from a count of 0.
 */
#include "engine/file_counts.h"

#include <system_error>

#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/staging.h"
#include "platform/paths.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition_thresholds.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

std::vector<PathCaption> CountedFolders(shared::JobKind job) {
  std::vector<PathCaption> folders;
  for (const shared::DeliverableKind* kind : shared::KindsOf(job)) {
    for (const shared::CountedFolder& folder : kind->counted) {
      folders.push_back({std::string(folder.path), std::string(folder.caption)});
    }
  }
  return folders;
}

}  // namespace

// Both lists are built on the first call and kept for the program's life, so the returned
// reference stays valid. A kind that does not map to Design gets the construction list.
const std::vector<PathCaption>& FileCountFolders(const std::string& kind) {
  static const std::vector<PathCaption> kD = CountedFolders(shared::JobKind::Design);
  static const std::vector<PathCaption> kC = CountedFolders(shared::JobKind::Construction);
  return shared::JobKindOf(kind) == shared::JobKind::Design ? kD : kC;
}

void FileCountTables::Clear() {
  recordsD.clear();
  recordsC.clear();
}

int CountFilesRecursive(const fs::path& folder, platform::ListingCache* listing, const fs::path& mediumRoot) {
  return platform::CountFilesBelow(folder, listing, mediumRoot);
}

void GetFileCountMain(FileCountTables& tables, const Engine& engine) {
  const auto& st = engine.state;
  const bool design = st.CheckKind == "D";
  // Boring folders do not apply to construction sets older than the first boring edition.
  const bool oldIndex = !design && shared::editions::IsOldLayout(GetXmlEdition(engine, "INDEX_" + st.CheckKind + ".XML"));
  const auto& folders = FileCountFolders(design ? "D" : "C");
  std::vector<int> record(folders.size(), 0);
  for (std::size_t n = 0; n < folders.size(); ++n) {
    const std::string path = folders[n].path;
    if (oldIndex && path.starts_with("BORING\\")) {
      // The place is filled, not skipped: leaving it out would shift the later counts against
      // their captions.
      record[n] = -1;
      continue;
    }
    // The last character is cut for the lookup, so "BORING\DATA\" is searched as "BORING\DATA".
    const auto found = FindOnMedium(st, path.substr(0, path.size() - 1));
    std::error_code ec;
    // is_directory follows links, so the link test is what keeps a linked folder at -1.
    const bool folder = found && fs::is_directory(*found, ec) && !fs::is_symlink(*found, ec);
    record[n] = folder ? CountFilesRecursive(*found, &engine.state.mediumListing, fs::path(st.MediaRoot)) : -1;
  }
  (design ? tables.recordsD : tables.recordsC).push_back(std::move(record));
}

}  // namespace varnel::engine
