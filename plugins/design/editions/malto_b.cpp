// MaltoA to MaltoD share the family's sources; this file is MaltoB (edition H3103).
// Its checkers (INDEX_D, REPORT, REGISTER, OPENREP) are not part of it yet, so it
// exports only the ABI version.
#include "shared/plugin_abi.h"

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

}  // extern "C"
