/*
 * Turns three record types into fixed-size byte buffers and back, each field at its own offset.
 * Encode starts from a zeroed buffer of the record's full size and writes the fields into it;
 * Decode reads them back from the same offsets. The two halves of a pair share their constants, so
 * a field added to one must be added to the other.
 */
#include "shared/records.h"

#include "shared/work_record.h"

namespace varnel::shared {

std::vector<std::uint8_t> Encode(const VersionKanriRecord& r) {
  using R = VersionKanriRecord;
  std::vector<std::uint8_t> b(R::kSize, 0);
  PutInt32(b, R::kMediaNoOffset, r.mediaNo);
  PutText(b, R::kXmlPathOffset, R::kXmlPathSize, r.xmlPath);
  PutText(b, R::kEditionOffset, R::kEditionSize, r.edition);
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, VersionKanriRecord& r) {
  using R = VersionKanriRecord;
  // Fields are read at fixed offsets from this buffer, not from the caller's bytes, whose length
  // is not checked here.
  std::vector<std::uint8_t> b = PaddedRecord(bytes, R::kSize);
  r.mediaNo = GetInt32(b, R::kMediaNoOffset);
  r.xmlPath = GetText(b, R::kXmlPathOffset, R::kXmlPathSize);
  r.edition = GetText(b, R::kEditionOffset, R::kEditionSize);
}

std::vector<std::uint8_t> Encode(const IdxDataRecord& r) {
  using R = IdxDataRecord;
  std::vector<std::uint8_t> b(R::kSize, 0);
  PutText(b, R::kNameOffset, R::kNameSize, r.name);
  PutText(b, R::kValueOffset, R::kValueSize, r.value);
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, IdxDataRecord& r) {
  using R = IdxDataRecord;
  std::vector<std::uint8_t> b = PaddedRecord(bytes, R::kSize);
  r.name = GetText(b, R::kNameOffset, R::kNameSize);
  r.value = GetText(b, R::kValueOffset, R::kValueSize);
}

std::vector<std::uint8_t> Encode(const SendFileListRecord& r) {
  using R = SendFileListRecord;
  std::vector<std::uint8_t> b(R::kSize, 0);
  PutText(b, R::kXmlNameOffset, R::kXmlNameSize, r.xmlName);
  PutText(b, R::kDtdNameOffset, R::kDtdNameSize, r.dtdName);
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, SendFileListRecord& r) {
  using R = SendFileListRecord;
  std::vector<std::uint8_t> b = PaddedRecord(bytes, R::kSize);
  r.xmlName = GetText(b, R::kXmlNameOffset, R::kXmlNameSize);
  r.dtdName = GetText(b, R::kDtdNameOffset, R::kDtdNameSize);
}

}  // namespace varnel::shared
