#pragma once
// The bodies behind the thin C-linkage exports of the construction, design and survey
// plug-ins: the runtime's parse and existence frames behind the export guard, and the
// existence lookups of the document work files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/edition.h"
#include "runtime/exists_frame.h"
#include "runtime/parse_frame.h"
#include "shared/plugin_abi.h"

namespace varnel::frame {

// MSXMLParsing<Kind>: the status comes back in the call; -1 when the call failed.
std::int32_t RunParse(VarnelCall* call, const runtime::RuntimePolicy& policy, const runtime::FrameHooks& hooks);
// FileExistsCheck<Kind>: 1 when cancelled, 0 otherwise; -1 when the call failed.
std::int32_t RunExists(VarnelCall* call, const runtime::RuntimePolicy& policy,
                       const std::vector<runtime::ExistsWorkFile>& files);

// The folder list of one slot of the call ("" when unset).
std::string FolderList(const VarnelCall* call, int slot);

// The lookup of an OrgFileRecord file: the name looked up is FileName. The folder list
// is read once per call.
runtime::ExistsWorkFile OrgFileExists(std::string workFile, std::string xmlPath, std::string elementName,
                                      int missingCode, std::string folderList, int mediaCount);

// The lookup of a SiryoOrgFileRecord file: FileName, or with withSubFolder
// Text3 + "\" + FileName (no sub-folder gives "\" + FileName, which no list holds);
// the row of a missing file names FileName alone.
runtime::ExistsWorkFile SiryoOrgFileExists(std::string workFile, std::string xmlPath, std::string elementName,
                                           int missingCode, std::string folderList, int mediaCount,
                                           bool withSubFolder);

}  // namespace varnel::frame
