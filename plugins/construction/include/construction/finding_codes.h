#pragma once
// The construction checkers' findings: INDEX_C.XML (the codes it passes to the
// index-file checks too), PLAN, MEET and OTHRS. The meeting forms and the TS/RTK entries
// belong to the editions that have them.
#include "runtime/finding_codes.h"

namespace varnel::construction {

runtime::CodeTable FindingCodes();

}  // namespace varnel::construction
