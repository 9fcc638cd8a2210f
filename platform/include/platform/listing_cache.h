#pragma once
// Folder listings kept for reuse: a medium does not change while one pass checks it, so each
// of its folders is listed (names, types and sizes, one stat per entry) once, however many
// walks read it.
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/export.h"
#include "platform/paths.h"

namespace varnel::platform {

class VARNEL_PLATFORM_API ListingCache {
 public:
  // From here on each folder is listed once (what was kept before is forgotten).
  void Hold() {
    folders_.clear();
    realRoot_.reset();
    holding_ = true;
  }
  // Forgets every listing and keeps none: the medium may be changed.
  void Clear() {
    folders_.clear();
    realRoot_.reset();
    holding_ = false;
  }
  bool Holding() const { return holding_; }
  // ListDirectory(folder, fields), listed on first use while holding; sizes are added to a
  // listing when first asked for. The reference stays valid until Hold() or Clear().
  const std::vector<DirEntry>& Entries(const std::filesystem::path& folder,
                                       DirFields fields = DirFields::TypesAndSizes);
  // Whether the listing of folder, when kept, has its sizes.
  bool HasSizes(const std::filesystem::path& folder) const;
  // The same of a folder given as the text of its path, which is made a path only to list it.
  const std::vector<DirEntry>& EntriesOf(const std::filesystem::path::string_type& folder,
                                         DirFields fields = DirFields::TypesAndSizes);
  bool HasSizesOf(const std::filesystem::path::string_type& folder) const;
  // resolve(root), the medium root with its links resolved, asked once while the root stays.
  template <class Resolve>
  const std::filesystem::path& RealRoot(const std::filesystem::path& root, Resolve resolve) {
    if (!realRoot_ || realRoot_->first != root) realRoot_.emplace(root, resolve(root));
    return realRoot_->second;
  }

 private:
  struct Listing {
    std::vector<DirEntry> entries;
    bool sized = false;
  };
  std::unordered_map<std::filesystem::path::string_type, Listing> folders_;
  std::optional<std::pair<std::filesystem::path, std::filesystem::path>> realRoot_;
  bool holding_ = false;
};

// Entries of folder from the cache when it holds the medium, else listed now into own.
inline const std::vector<DirEntry>& ListedEntries(ListingCache* cache, const std::filesystem::path& folder,
                                                  std::vector<DirEntry>& own,
                                                  DirFields fields = DirFields::TypesAndSizes) {
  if (cache != nullptr && cache->Holding()) return cache->Entries(folder, fields);
  own = ListDirectory(folder, fields);
  return own;
}

}  // namespace varnel::platform
