// FenraA to FenraD share the family's sources; this file is FenraA (edition H2005):
// the exports it has, each over its traits value.
#include "construction/index_c_checker.h"
#include "construction/meet_checker.h"
#include "construction/othrs_checker.h"
#include "construction/plan_checker.h"
#include "construction/traits.h"
#include "shared/plugin_abi.h"

using namespace varnel::construction;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingIndexC(VarnelCall* call) { return ParseIndexC(call, kFenraA); }
VARNEL_EXPORT int32_t MSXMLParsingPlan(VarnelCall* call) { return ParsePlan(call, kFenraA); }
VARNEL_EXPORT int32_t FileExistsCheckPlan(VarnelCall* call) { return CheckPlanFilesExist(call, kFenraA); }
VARNEL_EXPORT int32_t MSXMLParsingMeet(VarnelCall* call) { return ParseMeet(call, kFenraA); }
VARNEL_EXPORT int32_t FileExistsCheckMeet(VarnelCall* call) { return CheckMeetFilesExist(call, kFenraA); }
VARNEL_EXPORT int32_t MSXMLParsingOthrs(VarnelCall* call) { return ParseOthrs(call, kFenraA); }
VARNEL_EXPORT int32_t FileExistsCheckOthrs(VarnelCall* call) { return CheckOthrsFilesExist(call, kFenraA); }

}  // extern "C"
