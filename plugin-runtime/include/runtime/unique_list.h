#pragma once
// Duplicate lists of the families (hashed, refusing a second equal entry without regard
// to letter case), the lookup of a listed file in the folder lists of all media, and the
// text-content test of an element.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/upper_case.h"

typedef struct _xmlNode xmlNode;

namespace varnel::runtime {

class UniqueList {
 public:
  // False when the list already holds the value.
  bool Add(std::string_view value);
  bool Contains(std::string_view value) const;
  std::size_t size() const { return keys_.size(); }
  void Clear() { keys_.clear(); }

 private:
  // As given, compared without regard to case; a list grows with the medium.
  std::unordered_set<std::string, platform::AnsiNoCaseHash, platform::AnsiNoCaseEqual> keys_;
};

bool AddUniqueValue(UniqueList& list, std::string_view value);
// subFolder + "\" + name.
bool AddUniqueFolderFile(UniqueList& list, std::string_view subFolder, std::string_view name);

// The items "<i*NAME>" of one folder list, read once: an existence export looks up
// every listed file, and a scan of the whole list per file would grow with the square
// of the medium.
class FolderListIndex {
 public:
  FolderListIndex() = default;
  explicit FolderListIndex(std::string_view folderList);
  // As FindFileMedium.
  int Find(std::string_view name, int mediaCount) const;

 private:
  // NAME (compared without regard to case) -> lowest medium
  std::unordered_map<std::string, int, platform::AnsiNoCaseHash, platform::AnsiNoCaseEqual> firstMedium_;
};

// The items "<i*PATH*SIZE>" of a drawing folder list (sub-folders are items without a
// size and are not held): the lowest medium holding PATH and the size listed there, which
// may be 2 GiB or more.
class SizedFolderListIndex {
 public:
  struct Hit {
    int medium = 0;  // 0 when no medium from 1 to mediaCount holds the path
    std::uint64_t size = 0;
  };
  SizedFolderListIndex() = default;
  explicit SizedFolderListIndex(std::string_view folderList);
  // Both sides compared in upper case.
  Hit Find(std::string_view path, int mediaCount) const;

 private:
  std::unordered_map<std::string, Hit, platform::AnsiNoCaseHash, platform::AnsiNoCaseEqual> lowest_;
};

// First medium i (1..mediaCount) whose item "<i*NAME>" is in the folder list, both
// upper-cased, matched as whole items; 0 when none (always for an empty name or one
// holding "<", ">" or "*"). Reads the whole list: for many lookups build a FolderListIndex.
int FindFileMedium(std::string_view folderList, std::string_view name, int mediaCount);

// True when text (a text node or CDATA section) lies anywhere below the node.
bool HasTextContent(const xmlNode* node);

}  // namespace varnel::runtime
