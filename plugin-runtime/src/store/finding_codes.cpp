#include "runtime/finding_codes.h"

#include <algorithm>

#include "shared/finding_catalogue.h"

namespace varnel::runtime {

DeclaredCodes::DeclaredCodes(std::initializer_list<CodeTable> tables) {
  for (const CodeTable& table : tables) {
    for (const FileCodes& file : table) {
      for (int generic = 1; generic <= 4; ++generic) entries_.push_back({file.fileKey, generic});
      for (int code : file.codes) entries_.push_back({file.fileKey, code});
    }
  }
  std::sort(entries_.begin(), entries_.end());
  entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
}

bool DeclaredCodes::Declares(std::string_view fileKey, int code) const {
  return std::binary_search(entries_.begin(), entries_.end(), Entry{fileKey, code});
}

std::string UndeclaredFindingText(std::string_view id) {
  return "指摘「" + std::string(id) + "」はこのプラグインが出す指摘として宣言されていません。";
}

}  // namespace varnel::runtime
