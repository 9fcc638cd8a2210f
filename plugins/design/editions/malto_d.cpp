// MaltoA to MaltoD share the family's sources; this file is MaltoD: the exports it has,
// each over its traits value.
#include "design/index_d_checker.h"
#include "design/open_report_checker.h"
#include "design/report_checker.h"
#include "design/traits.h"
#include "shared/plugin_abi.h"

using namespace varnel::design;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingIndexD(VarnelCall* call) { return ParseIndexD(call, kMaltoD); }
VARNEL_EXPORT int32_t MSXMLParsingReport(VarnelCall* call) { return ParseReport(call, kReportMaltoD); }
VARNEL_EXPORT int32_t FileExistsCheckRep(VarnelCall* call) { return CheckReportFilesExist(call, kReportMaltoD); }
VARNEL_EXPORT int32_t MSXMLParsingOpenRep(VarnelCall* call) { return ParseOpenRep(call, kMaltoD); }
VARNEL_EXPORT int32_t FileExistsCheckOpenRep(VarnelCall* call) { return CheckOpenRepFilesExist(call, kMaltoD); }
VARNEL_EXPORT int32_t MSXMLParsingRegister(VarnelCall* call) { return varnel::registers::ParseRegister(call, kRegisterMaltoD); }
VARNEL_EXPORT int32_t FileExistsCheckRegister(VarnelCall* call) {
  return varnel::registers::CheckRegisterFilesExist(call, kRegisterMaltoD);
}

}  // extern "C"
