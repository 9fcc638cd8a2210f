// FenraA to FenraD share the family's sources; this file is FenraD (edition R0203, which
// also serves the INDEX_C editions R0303, R0403, R0503 and R0802).
#include "construction/index_c_checker.h"
#include "construction/traits.h"
#include "shared/plugin_abi.h"

using namespace varnel::construction;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingIndexC(VarnelCall* call) { return ParseIndexC(call, kFenraD); }
VARNEL_EXPORT int32_t MSXMLParsingRegister(VarnelCall* call) { return varnel::registers::ParseRegister(call, kRegisterFenraD); }
VARNEL_EXPORT int32_t FileExistsCheckRegister(VarnelCall* call) {
  return varnel::registers::CheckRegisterFilesExist(call, kRegisterFenraD);
}

}  // extern "C"
