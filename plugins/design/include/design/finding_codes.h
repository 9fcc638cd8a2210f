#pragma once
// The design checkers' findings: INDEX_D.XML, REPORT (the software of a "0" original in
// the edition that allows one) and OPENREP.
#include "runtime/finding_codes.h"

namespace varnel::design {

runtime::CodeTable FindingCodes();

}  // namespace varnel::design
