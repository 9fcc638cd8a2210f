#pragma once
// The values a management-file check gathers while it walks: the boundary edges, the
// address groups, the facilities, the register folders and the 3D-model declarations,
// all read by the whole-file checks once the orderer group begins (or after the walk).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/index_validators.h"
#include "shared/edition_registry.h"

namespace varnel::indexfile {

// One 台帳オリジナルファイルフォルダ情報 group.
struct TRegOrgJyoho {
  std::int32_t No = 0;
  std::string FolName, FolJpnName;
};

// The last CORV対象, CORVフォルダ名, BIMCIM対象, BIMCIMフォルダ名 values.
struct ModelFolders {
  std::string corvTarget, corvFolder, bimcimTarget, bimcimFolder;
};

// Which groups a plug-in gathers (boundary edges and addresses are always gathered).
struct GatherOptions {
  bool facilities = false;
  bool registers = false;
  bool modelFolders = false;
};

struct IndexGathered {
  runtime::IndexSavedValues saved;
  std::vector<TRegOrgJyoho> registers;
  ModelFolders model;
};

// CollectIndexValues: a value whose group has not been opened yet is passed over.
void CollectIndexValues(IndexGathered& g, const GatherOptions& options, std::string_view name, std::string_view value);

// What the edition row of the tag the guideline rule set (in the index file of kind "C" or
// "D") says: whether it sets a flag, and whether its edition reads the newer code lists from
// a plug-in of pluginEdition on (code-lists-from). False before the rule set a tag.
bool TagFlag(const IndexGathered& g, std::string_view kind, shared::Feature flag);
bool TagReadsNewerCodeLists(const IndexGathered& g, std::string_view kind, std::string_view pluginEdition);

}  // namespace varnel::indexfile
