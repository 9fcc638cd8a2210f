#pragma once
// The register checker's findings, of both kinds: the undeclared sub-folder of each kind,
// and the picture and facility findings of the editions that have them.
#include "runtime/finding_codes.h"

namespace varnel::registers {

runtime::CodeTable FindingCodes();

}  // namespace varnel::registers
