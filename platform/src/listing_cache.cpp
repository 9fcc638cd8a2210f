#include "platform/listing_cache.h"

namespace varnel::platform {

namespace fs = std::filesystem;

namespace {

// Whether lexically_normal() gives the path back as it is: no part empty, "." or "..", and
// nothing to make preferred. A part starting with a dot is left to it (most paths asked
// about are normal already, and its work costs more than a listing look-up).
bool IsNormalAlready(const fs::path::string_type& text) {
  using Char = fs::path::value_type;
  constexpr Char separator = fs::path::preferred_separator;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Char c = text[i];
    if (c == Char('/') && separator != Char('/')) return false;
    const bool partStart = i == 0 || text[i - 1] == separator;
    if (partStart && (c == Char('.') || (c == separator && i > 0))) return false;
  }
  return true;
}

// One key for "F/" and "F".
fs::path::string_type KeyOf(const fs::path::string_type& folder) {
  auto key = IsNormalAlready(folder) ? folder : fs::path(folder).lexically_normal().native();
  while (key.size() > 1 && key.back() == fs::path::preferred_separator) key.pop_back();
  return key;
}

}  // namespace

const std::vector<DirEntry>& ListingCache::Entries(const std::filesystem::path& folder, DirFields fields) {
  return EntriesOf(folder.native(), fields);
}

const std::vector<DirEntry>& ListingCache::EntriesOf(const fs::path::string_type& folder, DirFields fields) {
  const bool withSizes = fields == DirFields::TypesAndSizes;
  // Element references of an unordered_map survive its growth, so a walk may recurse while
  // it reads a listing.
  const auto key = KeyOf(folder);
  auto found = folders_.find(key);
  if (found == folders_.end()) {
    found = folders_.emplace(key, Listing{ListDirectory(fs::path(folder), fields), withSizes}).first;
  } else if (withSizes && !found->second.sized) {
    AddSizes(fs::path(folder), found->second.entries);
    found->second.sized = true;
  }
  return found->second.entries;
}

bool ListingCache::HasSizes(const std::filesystem::path& folder) const { return HasSizesOf(folder.native()); }

bool ListingCache::HasSizesOf(const fs::path::string_type& folder) const {
  const auto found = folders_.find(KeyOf(folder));
  return found != folders_.end() && found->second.sized;
}

}  // namespace varnel::platform
