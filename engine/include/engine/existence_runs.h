#pragma once
// The existence checks after the last medium: for each management XML, in a fixed
// order, the export that finds on which medium every file the XML names lies, with the
// folder lists of its folders. A cancel stops the remaining calls (CancelFlag).
#include <functional>
#include <string>
#include <vector>

#include "engine/check_verdicts.h"
#include "engine/media_tree.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

// One existence call as the runs make it.
struct ExistsRequest {
  std::string exportName;              // "FileExistsCheckPhoto"
  std::string xmlPath;                 // the management XML of the call
  std::string edition;                 // the edition passed (it picks the plug-in)
  std::vector<FolderList> lists;       // folder lists handed over, in slot order
};

// Makes one call.
using ExistsCaller = std::function<ExistsVerdict(Engine&, const ExistsRequest&)>;

// The call through the plug-in wrapper of the export.
ExistsVerdict CallExistsExport(Engine& engine, const ExistsRequest& request);

// Every existence check of the management XMLs due under the management edition.
void RunFileExistsChecks(Engine& engine, const shared::Edition& managementEdition);
void RunFileExistsChecks(Engine& engine, const shared::Edition& managementEdition, const ExistsCaller& call);

// The existence checks of the boring sub-XMLs (core photos, other files, ground tests).
void RunBoringFileChecks(Engine& engine);
void RunBoringFileChecks(Engine& engine, const ExistsCaller& call);

}  // namespace varnel::engine
