#include "runtime/unique_list.h"

#include <libxml/tree.h>

#include <climits>
#include <cstdint>

#include "platform/int_text.h"
#include "platform/upper_case.h"
#include "platform/xml_text.h"

namespace varnel::runtime {

bool UniqueList::Add(std::string_view value) { return keys_.insert(platform::AnsiUpperCase(value)).second; }

bool UniqueList::Contains(std::string_view value) const { return keys_.count(platform::AnsiUpperCase(value)) != 0; }

bool AddUniqueValue(UniqueList& list, std::string_view value) { return list.Add(value); }

bool AddUniqueFolderFile(UniqueList& list, std::string_view subFolder, std::string_view name) {
  return list.Add(std::string(subFolder) + "\\" + std::string(name));
}

namespace {

// Every item "<i*REST>" of an upper-cased folder list with a medium number i from 1, in
// list order. Whole items only: a text search would let a name holding "<", ">" or "*"
// match across two items (or the size part of one), so a missing document would count as
// found.
template <class Fn>
void ForEachListItem(const std::string& list, Fn&& fn) {
  for (std::size_t open = list.find('<'); open != std::string::npos; open = list.find('<', open + 1)) {
    const std::size_t close = list.find('>', open + 1);
    if (close == std::string::npos) break;
    const std::string_view item(list.data() + open + 1, close - open - 1);
    const std::size_t star = item.find('*');
    if (star == std::string_view::npos || star == 0 || star > 9) continue;
    const std::string_view number = item.substr(0, star);
    const int medium = platform::IsDigits(number) ? platform::ParseInt(number).value_or(0) : 0;
    if (medium < 1) continue;
    fn(medium, item.substr(star + 1));
  }
}

// A listed size: decimal digits only (anything else lists no size); more digits than
// 64 bits hold give the largest value.
std::uint64_t ListedSize(std::string_view text) {
  std::uint64_t size = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    size = size > (UINT64_MAX - digit) / 10 ? UINT64_MAX : size * 10 + digit;
  }
  return size;
}

}  // namespace

FolderListIndex::FolderListIndex(std::string_view folderList) {
  ForEachListItem(platform::AnsiUpperCase(folderList), [&](int medium, std::string_view name) {
    auto [at, added] = firstMedium_.emplace(std::string(name), medium);
    if (!added && medium < at->second) at->second = medium;
  });
}

SizedFolderListIndex::SizedFolderListIndex(std::string_view folderList) {
  ForEachListItem(platform::AnsiUpperCase(folderList), [&](int medium, std::string_view rest) {
    const std::size_t star = rest.find('*');
    if (star == std::string_view::npos || star == 0) return;  // a sub-folder
    const Hit hit{medium, ListedSize(rest.substr(star + 1))};
    auto [at, added] = lowest_.emplace(std::string(rest.substr(0, star)), hit);
    if (!added && medium < at->second.medium) at->second = hit;
  });
}

SizedFolderListIndex::Hit SizedFolderListIndex::Find(std::string_view path, int mediaCount) const {
  if (mediaCount < 1 || path.empty() || path.find_first_of("<>*") != std::string_view::npos) return {};
  const auto at = lowest_.find(platform::AnsiUpperCase(path));
  return at != lowest_.end() && at->second.medium <= mediaCount ? at->second : Hit{};
}

int FolderListIndex::Find(std::string_view name, int mediaCount) const {
  if (mediaCount < 1 || name.empty() || name.find_first_of("<>*") != std::string_view::npos) return 0;
  const auto at = firstMedium_.find(platform::AnsiUpperCase(name));
  return at != firstMedium_.end() && at->second <= mediaCount ? at->second : 0;
}

int FindFileMedium(std::string_view folderList, std::string_view name, int mediaCount) {
  if (mediaCount < 1 || name.empty() || name.find_first_of("<>*") != std::string_view::npos) return 0;
  return FolderListIndex(folderList).Find(name, mediaCount);
}

bool HasTextContent(const xmlNode* node) {
  if (!node) return false;
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (platform::HoldsText(c)) return true;
    if (c->type == XML_ELEMENT_NODE && HasTextContent(c)) return true;
  }
  return false;
}

}  // namespace varnel::runtime
