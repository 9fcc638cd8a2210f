#pragma once
// The index-file checks' own findings: the code-list notices of both index files and
// the values a facility without a code must have (INDEX_D.XML). The other codes they
// raise are their callers', declared there.
#include "runtime/finding_codes.h"

namespace varnel::indexfile {

runtime::CodeTable FindingCodes();

}  // namespace varnel::indexfile
