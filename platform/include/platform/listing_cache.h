#pragma once
// Folder listings kept for reuse: a medium does not change while one pass checks it, so each
// of its folders is listed (names, types and sizes, one stat per entry) once, however many
// walks read it.
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/export.h"
#include "platform/paths.h"

namespace varnel::platform {

class VARNEL_PLATFORM_API ListingCache {
 public:
  // ListDirectory(folder), listed on first use. The reference stays valid until Clear().
  const std::vector<DirEntry>& Entries(const std::filesystem::path& folder);
  // Forgets every listing: the medium may have been changed.
  void Clear() { folders_.clear(); }

 private:
  std::unordered_map<std::filesystem::path::string_type, std::vector<DirEntry>> folders_;
};

// Entries of folder from the cache when there is one, else listed now.
inline const std::vector<DirEntry>& ListedEntries(ListingCache* cache, const std::filesystem::path& folder,
                                                  std::vector<DirEntry>& own) {
  if (cache != nullptr) return cache->Entries(folder);
  own = ListDirectory(folder);
  return own;
}

}  // namespace varnel::platform
