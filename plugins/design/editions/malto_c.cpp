// MaltoA to MaltoD share the family's sources; this file is MaltoC: the exports it has,
// each over its traits value.
#include "design/index_d_checker.h"
#include "design/traits.h"
#include "shared/plugin_abi.h"

using namespace varnel::design;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingIndexD(VarnelCall* call) { return ParseIndexD(call, kMaltoC); }
VARNEL_EXPORT int32_t MSXMLParsingRegister(VarnelCall* call) { return varnel::registers::ParseRegister(call, kRegisterMaltoC); }
VARNEL_EXPORT int32_t FileExistsCheckRegister(VarnelCall* call) {
  return varnel::registers::CheckRegisterFilesExist(call, kRegisterMaltoC);
}

}  // extern "C"
