// MaltoA to MaltoD share the family's sources; this file is MaltoA: the exports it has,
// each over its traits value.
#include "design/index_d_checker.h"
#include "design/report_checker.h"
#include "design/traits.h"
#include "shared/plugin_abi.h"

using namespace varnel::design;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingIndexD(VarnelCall* call) { return ParseIndexD(call, kMaltoA); }
VARNEL_EXPORT int32_t MSXMLParsingReport(VarnelCall* call) { return ParseReport(call, kReportMaltoA); }
VARNEL_EXPORT int32_t FileExistsCheckRep(VarnelCall* call) { return CheckReportFilesExist(call, kReportMaltoA); }

}  // extern "C"
