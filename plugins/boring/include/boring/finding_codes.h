#pragma once
// The boring checkers' findings: BORING.XML, the logs, the soil tests and their result
// lists and data sheets, the core photos and the other files.
#include "runtime/finding_codes.h"

namespace varnel::boring {

runtime::CodeTable FindingCodes();

}  // namespace varnel::boring
