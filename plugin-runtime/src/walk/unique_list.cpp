#include "runtime/unique_list.h"

#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/cp932.h"
#include "platform/int_text.h"
#include "platform/upper_case.h"
#include "platform/xml_text.h"

namespace varnel::runtime {

bool UniqueList::Add(std::string_view value) { return keys_.emplace(value).second; }

bool UniqueList::Contains(std::string_view value) const { return keys_.find(value) != keys_.end(); }

bool AddUniqueValue(UniqueList& list, std::string_view value) { return list.Add(value); }

bool AddUniqueFolderFile(UniqueList& list, std::string_view subFolder, std::string_view name) {
  return list.Add(std::string(subFolder) + "\\" + std::string(name));
}

namespace {

// Every item "<i*REST>" of a folder list with a medium number i from 1, in list order.
// Whole items only: a text search would let a name holding "<", ">" or "*" match across
// two items (or the size part of one), so a missing document would count as found.
template <class Fn>
void ForEachListItem(std::string_view list, Fn&& fn) {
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

// The items a name is matched against: those of the upper-cased list, whose bytes the name
// upper-cased must equal. An ASCII list's items are held as they are (the look-up compares
// without regard to case, which is the same there). In another list a broken multi-byte
// sequence may run on into an item's last letters, leaving them as they were; such an item
// differs from itself upper-cased alone, no upper-cased name can equal it, and it is passed over.
template <class Fn>
void ForEachMatchableItem(std::string_view folderList, Fn&& fn) {
  if (platform::IsAsciiText(folderList)) {
    ForEachListItem(folderList, [&](int medium, std::string_view rest) { fn(medium, rest, false); });
    return;
  }
  const std::string upper = platform::AnsiUpperCase(folderList);
  ForEachListItem(upper, [&](int medium, std::string_view rest) { fn(medium, rest, true); });
}

// Whether a key cut from the upper-cased list is matchable: it is its own upper-cased form.
bool Matchable(std::string_view key, bool fromUpperCasedList) {
  return !fromUpperCasedList || platform::AnsiUpperCase(key) == key;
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

// Whether the name holds "<", ">" or "*", which no listed name can be looked up by; eight
// bytes at a time, as every look-up asks.
bool HoldsListMark(std::string_view name) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  const auto anyZeroByte = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
  const char* p = name.data();
  for (std::size_t n = name.size(); n > 0;) {
    const std::size_t step = n < 8 ? n : 8;
    std::uint64_t word = 0;  // zero bytes past the end are no mark
    std::memcpy(&word, p, step);
    // "<" and ">" differ only in bit 1.
    if (anyZeroByte((word | 0x02 * kOnes) ^ (0x3E * kOnes)) || anyZeroByte(word ^ (0x2A * kOnes))) return true;
    p += step;
    n -= step;
  }
  return false;
}

// At least as many as the list's items: the index is sized once instead of growing.
std::size_t ItemCountBound(std::string_view list) {
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), '<'));
}

}  // namespace

FolderListIndex::FolderListIndex(std::string_view folderList) {
  firstMedium_.reserve(ItemCountBound(folderList));
  ForEachMatchableItem(folderList, [&](int medium, std::string_view name, bool upperCased) {
    if (!Matchable(name, upperCased)) return;
    auto [at, added] = firstMedium_.emplace(name, medium);
    if (!added && medium < at->second) at->second = medium;
  });
}

SizedFolderListIndex::SizedFolderListIndex(std::string_view folderList) {
  lowest_.reserve(ItemCountBound(folderList));
  ForEachMatchableItem(folderList, [&](int medium, std::string_view rest, bool upperCased) {
    const std::size_t star = rest.find('*');
    if (star == std::string_view::npos || star == 0) return;  // a sub-folder
    if (!Matchable(rest.substr(0, star), upperCased)) return;
    const Hit hit{medium, ListedSize(rest.substr(star + 1))};
    auto [at, added] = lowest_.emplace(rest.substr(0, star), hit);
    if (!added && medium < at->second.medium) at->second = hit;
  });
}

SizedFolderListIndex::Hit SizedFolderListIndex::Find(std::string_view path, int mediaCount) const {
  if (mediaCount < 1 || path.empty() || HoldsListMark(path)) return {};
  const auto at = lowest_.find(path);
  return at != lowest_.end() && at->second.medium <= mediaCount ? at->second : Hit{};
}

int FolderListIndex::Find(std::string_view name, int mediaCount) const {
  if (mediaCount < 1 || name.empty() || HoldsListMark(name)) return 0;
  const auto at = firstMedium_.find(name);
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
