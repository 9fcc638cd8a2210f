#pragma once
// The report work-file records RepFile.BIN, RepOrgFile.BIN and RepTitleFile.BIN; their
// layouts are in the shared table.
#include "shared/record_layouts.h"

namespace varnel::design {

using shared::RepFileRecord;
using shared::RepOrgFileRecord;
using shared::RepTitleRecord;

// The existence frame reads and rewrites the first three fields of the two file lists.
static_assert(shared::HasListHead<RepFileRecord>() && shared::HasListHead<RepOrgFileRecord>());

}  // namespace varnel::design
