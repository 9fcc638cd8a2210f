#pragma once
// The boundary of an export: no exception leaves the plug-in. A failure that the
// frame does not turn into a status (a work file the host should have written is
// missing, a counter is not a number) makes the export return kExportFailed with the
// reason in the status, which the host reports as a failed call.
#include <cstdint>
#include <functional>

#include "shared/plugin_abi.h"

namespace varnel::runtime {

inline constexpr std::int32_t kExportFailed = -1;

std::int32_t GuardExport(VarnelCall* call, const std::function<std::int32_t(VarnelCall*)>& body);

}  // namespace varnel::runtime
