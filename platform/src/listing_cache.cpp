#include "platform/listing_cache.h"

namespace varnel::platform {

namespace fs = std::filesystem;

namespace {

// One key for "F/" and "F".
fs::path::string_type KeyOf(const fs::path& folder) {
  auto key = folder.lexically_normal().native();
  while (key.size() > 1 && key.back() == fs::path::preferred_separator) key.pop_back();
  return key;
}

}  // namespace

const std::vector<DirEntry>& ListingCache::Entries(const std::filesystem::path& folder, DirFields fields) {
  const bool withSizes = fields == DirFields::TypesAndSizes;
  // Element references of an unordered_map survive its growth, so a walk may recurse while
  // it reads a listing.
  const auto key = KeyOf(folder);
  auto found = folders_.find(key);
  if (found == folders_.end()) {
    found = folders_.emplace(key, Listing{ListDirectory(folder, fields), withSizes}).first;
  } else if (withSizes && !found->second.sized) {
    AddSizes(folder, found->second.entries);
    found->second.sized = true;
  }
  return found->second.entries;
}

bool ListingCache::HasSizes(const std::filesystem::path& folder) const {
  const auto found = folders_.find(KeyOf(folder));
  return found != folders_.end() && found->second.sized;
}

}  // namespace varnel::platform
