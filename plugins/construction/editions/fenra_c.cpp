// FenraA to FenraD share the family's sources; this file is FenraC (edition H3103):
// the exports it has, each over its traits value.
#include "construction/index_c_checker.h"
#include "construction/plan_checker.h"
#include "construction/traits.h"
#include "shared/plugin_abi.h"

using namespace varnel::construction;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingIndexC(VarnelCall* call) { return ParseIndexC(call, kFenraC); }
VARNEL_EXPORT int32_t MSXMLParsingPlan(VarnelCall* call) { return ParsePlan(call, kFenraC); }
VARNEL_EXPORT int32_t FileExistsCheckPlan(VarnelCall* call) { return CheckPlanFilesExist(call, kFenraC); }

}  // extern "C"
