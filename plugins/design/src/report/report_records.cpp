/*
 * Converts the three report work records between structs and fixed-size byte blocks. Each Encode
 * has a Decode that uses the same offset and size constants, so a field added to one must be added
 * to the other, or it is lost on the way back.
 */
#include "design/report_records.h"

#include <algorithm>

#include "shared/work_record.h"

namespace varnel::design {

std::vector<std::uint8_t> Encode(const RepFileRecord& r) {
  using R = RepFileRecord;
  // Starting from zeros gives any byte that no field covers a defined value.
  std::vector<std::uint8_t> out(R::kSize, 0);
  shared::PutInt32(out, R::kMnoOffset, r.mno);
  shared::PutInt32(out, R::kIdxOffset, r.idx);
  shared::PutInt32(out, R::kFoundOffset, r.found);
  shared::PutInt32(out, R::kFileSizeOffset, r.fileSize);
  shared::PutText(out, R::kFileNameOffset, R::kFileNameSize, r.fileName);
  return out;
}

// Keeps both names, so an original can be traced to its report from this record alone.
std::vector<std::uint8_t> Encode(const RepOrgFileRecord& r) {
  using R = RepOrgFileRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  shared::PutInt32(out, R::kMnoOffset, r.mno);
  shared::PutInt32(out, R::kIdxOffset, r.idx);
  shared::PutInt32(out, R::kFoundOffset, r.found);
  shared::PutText(out, R::kReportFileNameOffset, R::kReportFileNameSize, r.reportFileName);
  shared::PutText(out, R::kOrgFileNameOffset, R::kOrgFileNameSize, r.orgFileName);
  return out;
}

// Has neither medium number nor found mark; the index is its only number.
std::vector<std::uint8_t> Encode(const RepTitleRecord& r) {
  using R = RepTitleRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  shared::PutInt32(out, R::kIdxOffset, r.idx);
  shared::PutText(out, R::kTitleOffset, R::kTitleSize, r.title);
  shared::PutText(out, R::kSubtitleOffset, R::kSubtitleSize, r.subtitle);
  return out;
}

// All fields are read from the padded copy rather than from the input, so the fixed offsets are
// applied to a block prepared for kSize.
void Decode(std::span<const std::uint8_t> bytes, RepFileRecord& r) {
  using R = RepFileRecord;
  const auto b = shared::PaddedRecord(bytes, R::kSize);
  r.mno = shared::GetInt32(b, R::kMnoOffset);
  r.idx = shared::GetInt32(b, R::kIdxOffset);
  r.found = shared::GetInt32(b, R::kFoundOffset);
  r.fileSize = shared::GetInt32(b, R::kFileSizeOffset);
  r.fileName = shared::GetText(b, R::kFileNameOffset, R::kFileNameSize);
}

void Decode(std::span<const std::uint8_t> bytes, RepOrgFileRecord& r) {
  using R = RepOrgFileRecord;
  const auto b = shared::PaddedRecord(bytes, R::kSize);
  r.mno = shared::GetInt32(b, R::kMnoOffset);
  r.idx = shared::GetInt32(b, R::kIdxOffset);
  r.found = shared::GetInt32(b, R::kFoundOffset);
  r.reportFileName = shared::GetText(b, R::kReportFileNameOffset, R::kReportFileNameSize);
  r.orgFileName = shared::GetText(b, R::kOrgFileNameOffset, R::kOrgFileNameSize);
}

// Mirrors the three fields that the title Encode writes.
void Decode(std::span<const std::uint8_t> bytes, RepTitleRecord& r) {
  using R = RepTitleRecord;
  const auto b = shared::PaddedRecord(bytes, R::kSize);
  r.idx = shared::GetInt32(b, R::kIdxOffset);
  r.title = shared::GetText(b, R::kTitleOffset, R::kTitleSize);
  r.subtitle = shared::GetText(b, R::kSubtitleOffset, R::kSubtitleSize);
}

}  // namespace varnel::design
