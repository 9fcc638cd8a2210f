#pragma once
// The boundary of an export: no exception leaves the plug-in. A failure that the
// frame does not turn into a status (a work file the host should have written is
// missing, a counter is not a number, memory that ran out) makes the export return
// kExportFailed with the reason in the status, which the host reports as a failed call.
#include <cstdint>
#include <functional>

#include "shared/plugin_abi.h"

namespace varnel::runtime {

inline constexpr std::int32_t kExportFailed = -1;

// The reason of a call in which libxml2 ran out of memory outside a parse.
inline constexpr const char* kXmlOutOfMemoryText = "XMLの処理中にメモリが不足しました。";

// Runs body; fails the call on an exception and when libxml2 ran out of memory during it
// (it then goes on with less, a node's text read as empty, and the rows written would
// not be the document's).
std::int32_t GuardExport(VarnelCall* call, const std::function<std::int32_t(VarnelCall*)>& body);

}  // namespace varnel::runtime
