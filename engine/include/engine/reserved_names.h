#pragma once
// Folder and file names of a medium that Windows reserves for devices (CON, PRN, …),
// from the list Reserved.txt beside the program.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/listing_cache.h"

namespace varnel::engine {

class TReservedNameChecker {
 public:
  // An empty path or a missing file gives an empty list. Lines are trimmed, empty lines
  // skipped; the encoding follows the byte-order mark, CP932 without one.
  explicit TReservedNameChecker(const std::filesystem::path& reservedListPath);
  // The name without its last extension, upper-cased, is on the list.
  bool IsReservedName(std::string_view name) const;
  std::size_t Count() const { return FReserved.size(); }

 private:
  std::unordered_set<std::string> FReserved;  // upper case
  // The byte lengths of the listed names: upper-casing keeps a name's length, so a name of
  // another length is none of them without being upper-cased.
  std::unordered_set<std::size_t> FLengths;
};

// "フォルダ: <full path>" for every folder, then "ファイル: <full path>" for every file
// below the medium root whose name is reserved. The root itself is not tested. listing:
// the medium's folders as listed already this pass, if given.
std::vector<std::string> ListReservedNames(const std::filesystem::path& mediaRoot,
                                           const std::filesystem::path& reservedListPath,
                                           platform::ListingCache* listing = nullptr);

}  // namespace varnel::engine
