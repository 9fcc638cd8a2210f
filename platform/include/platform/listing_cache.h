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
  // ListDirectory(folder), listed on first use while holding. The reference stays valid
  // until Hold() or Clear().
  const std::vector<DirEntry>& Entries(const std::filesystem::path& folder);
  // resolve(root), the medium root with its links resolved, asked once while the root stays.
  template <class Resolve>
  const std::filesystem::path& RealRoot(const std::filesystem::path& root, Resolve resolve) {
    if (!realRoot_ || realRoot_->first != root) realRoot_.emplace(root, resolve(root));
    return realRoot_->second;
  }

 private:
  std::unordered_map<std::filesystem::path::string_type, std::vector<DirEntry>> folders_;
  std::optional<std::pair<std::filesystem::path, std::filesystem::path>> realRoot_;
  bool holding_ = false;
};

// Entries of folder from the cache when it holds the medium, else listed now into own.
inline const std::vector<DirEntry>& ListedEntries(ListingCache* cache, const std::filesystem::path& folder,
                                                  std::vector<DirEntry>& own) {
  if (cache != nullptr && cache->Holding()) return cache->Entries(folder);
  own = ListDirectory(folder);
  return own;
}

}  // namespace varnel::platform
