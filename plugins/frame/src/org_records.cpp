/*
 * Turns the two document records into their fixed-size work-file form and back. Encode starts from
 * a zeroed buffer and puts each field at its own offset, so the order of the calls does not
 * matter. Decode must use the same offsets and sizes, or a record read back differs from the one
 * written.
 */
#include "frame/org_records.h"

#include "shared/work_record.h"

namespace varnel::frame {

std::vector<std::uint8_t> Encode(const OrgFileRecord& r) {
  using R = OrgFileRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  shared::PutInt32(out, R::kMnoOffset, r.mno);
  shared::PutInt32(out, R::kIdxOffset, r.idx);
  shared::PutInt32(out, R::kFoundOffset, r.found);
  // A text is cut to the field less one byte: the title spans bytes 12 to 139, so 127 of its 128
  // bytes can hold text.
  shared::PutText(out, R::kTitleOffset, R::kTitleSize, r.title);
  // The name field runs from 140 to the record's end at 276, which leaves 135 bytes for text.
  shared::PutText(out, R::kFileNameOffset, R::kFileNameSize, r.fileName);
  return out;
}

std::vector<std::uint8_t> Encode(const SiryoOrgFileRecord& r) {
  using R = SiryoOrgFileRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  shared::PutInt32(out, R::kMnoOffset, r.mno);
  shared::PutInt32(out, R::kIdxOffset, r.idx);
  shared::PutInt32(out, R::kFoundOffset, r.found);
  shared::PutText(out, R::kText1Offset, R::kText1Size, r.text1);
  shared::PutText(out, R::kText2Offset, R::kText2Size, r.text2);
  shared::PutText(out, R::kText3Offset, R::kText3Size, r.text3);
  shared::PutText(out, R::kFileNameOffset, R::kFileNameSize, r.fileName);
  return out;
}

void Decode(std::span<const std::uint8_t> bytes, OrgFileRecord& r) {
  using R = OrgFileRecord;
  // Brings the input to full record size, so that the fixed offsets below stay in range for a
  // short span.
  const auto b = shared::PaddedRecord(bytes, R::kSize);
  r.mno = shared::GetInt32(b, R::kMnoOffset);
  r.idx = shared::GetInt32(b, R::kIdxOffset);
  r.found = shared::GetInt32(b, R::kFoundOffset);
  r.title = shared::GetText(b, R::kTitleOffset, R::kTitleSize);
  r.fileName = shared::GetText(b, R::kFileNameOffset, R::kFileNameSize);
}

void Decode(std::span<const std::uint8_t> bytes, SiryoOrgFileRecord& r) {
  using R = SiryoOrgFileRecord;
  const auto b = shared::PaddedRecord(bytes, R::kSize);
  // Each field of r is overwritten, so a reused record keeps nothing of its earlier content.
  r.mno = shared::GetInt32(b, R::kMnoOffset);
  r.idx = shared::GetInt32(b, R::kIdxOffset);
  r.found = shared::GetInt32(b, R::kFoundOffset);
  r.text1 = shared::GetText(b, R::kText1Offset, R::kText1Size);
  r.text2 = shared::GetText(b, R::kText2Offset, R::kText2Size);
  r.text3 = shared::GetText(b, R::kText3Offset, R::kText3Size);
  r.fileName = shared::GetText(b, R::kFileNameOffset, R::kFileNameSize);
}

}  // namespace varnel::frame
