#pragma once
// The survey checkers' findings: SURVEY.XML (the point-cloud folder in the editions that
// have it), SURV_DOC and the sub-documents, which share one checker.
#include "runtime/finding_codes.h"

namespace varnel::survey {

runtime::CodeTable FindingCodes();

}  // namespace varnel::survey
