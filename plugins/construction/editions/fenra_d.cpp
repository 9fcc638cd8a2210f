// FenraA to FenraD share the family's sources; this file is FenraD (edition R0203).
// Its checkers (INDEX_C, OTHRS, REGISTER, MEET) are not part of it yet, so it exports
// only the ABI version.
#include "construction/traits.h"
#include "shared/plugin_abi.h"

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

}  // extern "C"
