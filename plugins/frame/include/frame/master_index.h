#pragma once
// What the folder checkers (other documents, registers) test against the first medium's
// management file: the elements it recorded in MasterIdxData.BIN, read once per call, and
// the name form of the numbered ORG sub-folders.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/idx_data.h"

namespace varnel::frame {

class MasterIndex {
 public:
  explicit MasterIndex(std::filesystem::path workFolder) : workFolder_(std::move(workFolder)) {}
  // A record with exactly this element name and value; false when the file is absent.
  bool Has(std::string_view name, std::string_view value);

 private:
  std::filesystem::path workFolder_;
  std::optional<std::vector<runtime::IdxDataEntry>> entries_;
};

// "ORG" + three digits, not "ORG000" (case-sensitive).
bool IsOrgSubFolderName(std::string_view value);

}  // namespace varnel::frame
