#pragma once
// The drawing and photo checkers' findings.
#include "runtime/finding_codes.h"

namespace varnel::drawing_photo {

runtime::CodeTable FindingCodes();

}  // namespace varnel::drawing_photo
