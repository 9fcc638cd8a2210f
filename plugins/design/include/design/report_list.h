#pragma once
// The folder lists whose items also carry the entry's size, "<i*NAME*SIZE>" (REPORT\ and
// OPENREP\ of all media), read once per existence call.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnel::design {

struct SizedMedium {
  int medium = 0;           // 0 = on no medium
  std::int32_t size = 0;    // bytes of the file on that medium
  bool operator==(const SizedMedium&) const = default;
};

class SizedFolderListIndex {
 public:
  SizedFolderListIndex() = default;
  explicit SizedFolderListIndex(std::string_view folderList);
  // The lowest medium 1..mediaCount that lists the name (letter case ignored) and its
  // size there; {0, 0} when none, for an empty name, and for a name holding "<", ">"
  // or "*" (it would otherwise match across items).
  SizedMedium Find(std::string_view name, int mediaCount) const;

 private:
  struct Entry {
    int medium;
    std::int32_t size;
  };
  std::unordered_map<std::string, Entry> first_;  // upper-cased NAME -> lowest medium
};

// FindReportFileMedium over a list read for one lookup.
SizedMedium FindReportFileMedium(std::string_view reportList, std::string_view name, int mediaCount);

}  // namespace varnel::design
