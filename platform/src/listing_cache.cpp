#include "platform/listing_cache.h"

namespace varnel::platform {

namespace fs = std::filesystem;

const std::vector<DirEntry>& ListingCache::Entries(const std::filesystem::path& folder) {
  // One key for "F/" and "F".
  auto key = folder.lexically_normal().native();
  while (key.size() > 1 && key.back() == fs::path::preferred_separator) key.pop_back();
  // Element references of an unordered_map survive its growth, so a walk may recurse while
  // it reads a listing.
  auto found = folders_.find(key);
  if (found == folders_.end()) found = folders_.emplace(key, ListDirectory(folder)).first;
  return found->second;
}

}  // namespace varnel::platform
