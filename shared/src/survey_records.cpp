/*
 * Converts six kinds of record struct to and from byte records of a fixed size. An Encode starts
 * with kSize zero bytes and writes the struct's fields at the offsets its constants give, so bytes
 * outside the fields stay zero. The matching Decode first brings its input to kSize with
 * PaddedRecord and then reads the same offsets into the caller's struct. Both directions of a type
 * must use the same offset, size and helper for a field, or a record no longer survives the round
 * trip.
 */
#include "shared/survey_records.h"

#include "shared/work_record.h"

namespace varnel::shared {

std::vector<std::uint8_t> Encode(const SurvPathRecord& r) {
  using R = SurvPathRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  PutText(out, R::kElementOffset, R::kElementSize, r.element);
  PutText(out, R::kPathOffset, R::kPathSize, r.path);
  return out;
}

std::vector<std::uint8_t> Encode(const SurvDataRecord& r) {
  using R = SurvDataRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  // Stored by plain indexing, without the range check the Put helpers make, so kKindOffset must be
  // less than kSize.
  out[R::kKindOffset] = static_cast<std::uint8_t>(r.kind);
  PutInt32(out, R::kValueOffset, r.value);
  return out;
}

std::vector<std::uint8_t> Encode(const SurvTekiRecord& r) {
  using R = SurvTekiRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  PutText(out, R::kGuidelineOffset, R::kGuidelineSize, r.guideline);
  return out;
}

std::vector<std::uint8_t> Encode(const SurvNameRecord& r) {
  using R = SurvNameRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  PutInt32(out, R::kMnoOffset, r.mno);
  PutInt32(out, R::kIdxOffset, r.idx);
  PutText(out, R::kFileNameOffset, R::kFileNameSize, r.fileName);
  return out;
}

std::vector<std::uint8_t> Encode(const SurvFileRecord& r) {
  using R = SurvFileRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  PutInt32(out, R::kMnoOffset, r.mno);
  PutInt32(out, R::kIdxOffset, r.idx);
  PutInt32(out, R::kFoundOffset, r.found);
  PutText(out, R::kPathOffset, R::kPathSize, r.path);
  return out;
}

std::vector<std::uint8_t> Encode(const SurvFolderRecord& r) {
  using R = SurvFolderRecord;
  std::vector<std::uint8_t> out(R::kSize, 0);
  PutInt32(out, R::kMnoOffset, r.mno);
  PutInt32(out, R::kIdx1Offset, r.idx1);
  PutInt32(out, R::kIdx2Offset, r.idx2);
  PutInt32(out, R::kIdx3Offset, r.idx3);
  // The three folders share one field size, so their offsets must lie at least kFolderSize apart,
  // or one folder's bytes would run into the next.
  PutText(out, R::kFolder1Offset, R::kFolderSize, r.folder1);
  PutText(out, R::kFolder2Offset, R::kFolderSize, r.folder2);
  PutText(out, R::kFolder3Offset, R::kFolderSize, r.folder3);
  return out;
}

void Decode(std::span<const std::uint8_t> bytes, SurvPathRecord& r) {
  using R = SurvPathRecord;
  // Input shorter than kSize is filled up with zeros and bytes beyond kSize are ignored, so a
  // cut-off record still decodes, its missing text fields having no bytes.
  const auto b = PaddedRecord(bytes, R::kSize);
  r.element = GetText(b, R::kElementOffset, R::kElementSize);
  r.path = GetText(b, R::kPathOffset, R::kPathSize);
}

void Decode(std::span<const std::uint8_t> bytes, SurvDataRecord& r) {
  using R = SurvDataRecord;
  const auto b = PaddedRecord(bytes, R::kSize);
  // The index is valid even for empty input because b has kSize bytes; kind is then the zero
  // character.
  r.kind = static_cast<char>(b[R::kKindOffset]);
  r.value = GetInt32(b, R::kValueOffset);
}

void Decode(std::span<const std::uint8_t> bytes, SurvTekiRecord& r) {
  using R = SurvTekiRecord;
  const auto b = PaddedRecord(bytes, R::kSize);
  r.guideline = GetText(b, R::kGuidelineOffset, R::kGuidelineSize);
}

void Decode(std::span<const std::uint8_t> bytes, SurvNameRecord& r) {
  using R = SurvNameRecord;
  const auto b = PaddedRecord(bytes, R::kSize);
  r.mno = GetInt32(b, R::kMnoOffset);
  r.idx = GetInt32(b, R::kIdxOffset);
  r.fileName = GetText(b, R::kFileNameOffset, R::kFileNameSize);
}

void Decode(std::span<const std::uint8_t> bytes, SurvFileRecord& r) {
  using R = SurvFileRecord;
  const auto b = PaddedRecord(bytes, R::kSize);
  r.mno = GetInt32(b, R::kMnoOffset);
  r.idx = GetInt32(b, R::kIdxOffset);
  r.found = GetInt32(b, R::kFoundOffset);
  r.path = GetText(b, R::kPathOffset, R::kPathSize);
}

void Decode(std::span<const std::uint8_t> bytes, SurvFolderRecord& r) {
  using R = SurvFolderRecord;
  const auto b = PaddedRecord(bytes, R::kSize);
  // A number whose four bytes are all missing from the input becomes 0, replacing whatever r held
  // before.
  r.mno = GetInt32(b, R::kMnoOffset);
  r.idx1 = GetInt32(b, R::kIdx1Offset);
  r.idx2 = GetInt32(b, R::kIdx2Offset);
  r.idx3 = GetInt32(b, R::kIdx3Offset);
  r.folder1 = GetText(b, R::kFolder1Offset, R::kFolderSize);
  r.folder2 = GetText(b, R::kFolder2Offset, R::kFolderSize);
  r.folder3 = GetText(b, R::kFolder3Offset, R::kFolderSize);
}

}  // namespace varnel::shared
