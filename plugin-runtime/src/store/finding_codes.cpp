/*
 * Answers whether a plugin has declared a finding code for a file. The declared tables are
 * flattened on first use into one sorted list, which Declares then searches by halves.
 */
#include "runtime/finding_codes.h"

#include <algorithm>

#include "shared/finding_catalogue.h"

namespace varnel::runtime {

DeclaredCodes::DeclaredCodes(std::initializer_list<CodeTable> tables) : tables_(tables) {}

const std::vector<DeclaredCodes::Entry>& DeclaredCodes::Entries() const {
  // Built once even when several threads ask first, which lets the const look-up fill the list.
  std::call_once(sorted_, [this] {
    for (const CodeTable& table : tables_) {
      for (const FileCodes& file : table) {
        // Codes 1 to 4 count as declared for each listed file, even if its table omits them.
        for (int generic = 1; generic <= 4; ++generic) entries_.push_back({file.fileKey, generic});
        for (int code : file.codes) entries_.push_back({file.fileKey, code});
      }
    }
    std::sort(entries_.begin(), entries_.end());
    // unique drops only neighbours, so the sort must come first.
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
  });
  return entries_;
}

bool DeclaredCodes::Declares(std::string_view fileKey, int code) const {
  const std::vector<Entry>& entries = Entries();
  return std::binary_search(entries.begin(), entries.end(), Entry{fileKey, code});
}

std::string UndeclaredFindingText(std::string_view id) {
  return "指摘「" + std::string(id) + "」はこのプラグインが出す指摘として宣言されていません。";
}

}  // namespace varnel::runtime
