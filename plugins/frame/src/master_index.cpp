/*
 * Looks up recorded elements by exact name and value, and recognises numbered ORG folder names.
 */
#include "frame/master_index.h"

#include "runtime/value_rules.h"
#include "shared/folder_layout.h"

namespace varnel::frame {

bool MasterIndex::Has(std::string_view name, std::string_view value) {
  // Filled on the first lookup; this object does not see later changes to the file.
  if (!entries_) entries_ = runtime::ReadIdxData(workFolder_ / shared::work::kMasterIdxData);
  for (const auto& e : *entries_)
    if (e.name == name && e.value == value) return true;
  return false;
}

bool IsOrgSubFolderName(std::string_view value) {
  return value.size() == 6 && value.substr(0, 3) == "ORG" && runtime::IsSerialDigits3(value.substr(3));
}

}  // namespace varnel::frame
