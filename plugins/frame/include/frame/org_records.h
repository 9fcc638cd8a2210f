#pragma once
// The document work-file records of the construction and design checkers; their layouts
// are in the shared table.
#include "shared/record_layouts.h"

namespace varnel::frame {

using shared::OrgFileRecord;
using shared::SiryoOrgFileRecord;

// The existence frame reads and rewrites the first three fields of every record.
static_assert(shared::HasListHead<OrgFileRecord>() && shared::HasListHead<SiryoOrgFileRecord>());

}  // namespace varnel::frame
