#pragma once
// The document work-file records of the construction and design checkers; their layouts
// are in the shared table.
#include "shared/record_layouts.h"

namespace varnel::frame {

using shared::MeetRefRecord;
using shared::OpRepFileRecord;
using shared::OrgFileRecord;
using shared::SiryoOrgFileRecord;

// The existence frame reads and rewrites the first three fields of every record.
static_assert(shared::HasListHead<OrgFileRecord>() && shared::HasListHead<SiryoOrgFileRecord>() &&
              shared::HasListHead<OpRepFileRecord>());

// The layouts the main program, the totals view and the report program read back.
static_assert(shared::kRecordSize<OrgFileRecord> == 276 && shared::FieldOf(&OrgFileRecord::title).offset == 12 &&
              shared::FieldOf(&OrgFileRecord::fileName).offset == 140);
static_assert(shared::kRecordSize<SiryoOrgFileRecord> == 532 &&
              shared::FieldOf(&SiryoOrgFileRecord::text1).offset == 12 &&
              shared::FieldOf(&SiryoOrgFileRecord::text2).offset == 140 &&
              shared::FieldOf(&SiryoOrgFileRecord::text3).offset == 268 &&
              shared::FieldOf(&SiryoOrgFileRecord::fileName).offset == 396);
static_assert(shared::kRecordSize<MeetRefRecord> == 140 && shared::FieldOf(&MeetRefRecord::reserved).offset == 8 &&
              shared::FieldOf(&MeetRefRecord::refName).offset == 12 &&
              shared::FieldOf(&MeetRefRecord::refName).size == 128);
static_assert(shared::kRecordSize<OpRepFileRecord> == 664 && shared::FieldOf(&OpRepFileRecord::title).offset == 12 &&
              shared::FieldOf(&OpRepFileRecord::subtitle).offset == 268 &&
              shared::FieldOf(&OpRepFileRecord::fileSize).offset == 524 &&
              shared::FieldOf(&OpRepFileRecord::fileName).offset == 528);

}  // namespace varnel::frame
