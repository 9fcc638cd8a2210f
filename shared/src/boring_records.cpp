#include "shared/boring_records.h"

#include "shared/work_record.h"

namespace varnel::shared {
namespace {

void PutHead(std::vector<std::uint8_t>& b, std::int32_t mno, std::int32_t idx, std::int32_t found,
             const std::string& data) {
  PutInt32(b, kBoringMnoOffset, mno);
  PutInt32(b, kBoringIdxOffset, idx);
  PutInt32(b, kBoringFoundOffset, found);
  PutText(b, kBoringDataOffset, kBoringDataSize, data);
}

template <class R>
void GetHead(const std::vector<std::uint8_t>& b, R& r) {
  r.mno = GetInt32(b, kBoringMnoOffset);
  r.idx = GetInt32(b, kBoringIdxOffset);
  r.found = GetInt32(b, kBoringFoundOffset);
  r.data = GetText(b, kBoringDataOffset, kBoringDataSize);
}

using G = GrndtstTestRecord;

// The text fields of a test record with their members, in record order.
template <class Record, class Visit>
void ForEachTestText(Record& r, Visit visit) {
  visit(G::kTitenName, r.titenName);
  visit(G::kFolderName, r.folderName);
  visit(G::kKeidoH, r.keidoH);
  visit(G::kKeidoM, r.keidoM);
  visit(G::kKeidoS, r.keidoS);
  visit(G::kIdoH, r.idoH);
  visit(G::kIdoM, r.idoM);
  visit(G::kIdoS, r.idoS);
  visit(G::kSokutikei, r.sokutikei);
  visit(G::kHyoko, r.hyoko);
  visit(G::kSikenCode, r.sikenCode);
  visit(G::kKikakuNo, r.kikakuNo);
  visit(G::kKizyunNo, r.kizyunNo);
  visit(G::kSikenName, r.sikenName);
  visit(G::kSiryoNo, r.siryoNo);
  visit(G::kSiryoJyoho, r.siryoJyoho);
  visit(G::kUpDepth, r.upDepth);
  visit(G::kLwDepth, r.lwDepth);
  visit(G::kSDate, r.sDate);
  visit(G::kEDate, r.eDate);
  visit(G::kSikensya, r.sikensya);
}

}  // namespace

std::vector<std::uint8_t> Encode(const BedFileRecord& r, std::size_t recordSize) {
  using R = BedFileRecord;
  std::vector<std::uint8_t> b(recordSize, 0);
  PutHead(b, r.mno, r.idx, r.found, r.data);
  PutText(b, R::kBrNoOffset, R::kBrNoSize, r.brNo);
  PutText(b, R::kBrgNameOffset, R::kBrgNameSize, r.brgName);
  PutText(b, R::kKeidoHOffset, R::kCoordSize, r.keidoH);
  PutText(b, R::kKeidoMOffset, R::kCoordSize, r.keidoM);
  PutText(b, R::kKeidoSOffset, R::kCoordSize, r.keidoS);
  PutText(b, R::kIdoHOffset, R::kCoordSize, r.idoH);
  PutText(b, R::kIdoMOffset, R::kCoordSize, r.idoM);
  PutText(b, R::kIdoSOffset, R::kCoordSize, r.idoS);
  PutText(b, R::kSokutikeiOffset, R::kSokutikeiSize, r.sokutikei);
  PutText(b, R::kHyokoOffset, R::kHyokoSize, r.hyoko);
  PutText(b, R::kLengthOffset, R::kLengthSize, r.length);
  PutText(b, R::kKubunOffset, R::KubunSize(recordSize), r.kubun);
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, std::size_t recordSize, BedFileRecord& r) {
  using R = BedFileRecord;
  const auto b = PaddedRecord(bytes, recordSize);
  GetHead(b, r);
  r.brNo = GetText(b, R::kBrNoOffset, R::kBrNoSize);
  r.brgName = GetText(b, R::kBrgNameOffset, R::kBrgNameSize);
  r.keidoH = GetText(b, R::kKeidoHOffset, R::kCoordSize);
  r.keidoM = GetText(b, R::kKeidoMOffset, R::kCoordSize);
  r.keidoS = GetText(b, R::kKeidoSOffset, R::kCoordSize);
  r.idoH = GetText(b, R::kIdoHOffset, R::kCoordSize);
  r.idoM = GetText(b, R::kIdoMOffset, R::kCoordSize);
  r.idoS = GetText(b, R::kIdoSOffset, R::kCoordSize);
  r.sokutikei = GetText(b, R::kSokutikeiOffset, R::kSokutikeiSize);
  r.hyoko = GetText(b, R::kHyokoOffset, R::kHyokoSize);
  r.length = GetText(b, R::kLengthOffset, R::kLengthSize);
  r.kubun = GetText(b, R::kKubunOffset, R::KubunSize(recordSize));
}

std::vector<std::uint8_t> Encode(const FileRefRecord& r) {
  std::vector<std::uint8_t> b(FileRefRecord::kSize, 0);
  PutHead(b, r.mno, r.idx, r.found, r.data);
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, FileRefRecord& r) { GetHead(PaddedRecord(bytes, FileRefRecord::kSize), r); }

std::vector<std::uint8_t> Encode(const StXmlFileRecord& r) {
  using R = StXmlFileRecord;
  std::vector<std::uint8_t> b(R::kSize, 0);
  PutHead(b, r.mno, r.idx, r.found, r.data);
  PutText(b, R::kFolderNameOffset, R::kFolderNameSize, r.folderName);
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, StXmlFileRecord& r) {
  using R = StXmlFileRecord;
  const auto b = PaddedRecord(bytes, R::kSize);
  GetHead(b, r);
  r.folderName = GetText(b, R::kFolderNameOffset, R::kFolderNameSize);
}

std::vector<std::uint8_t> Encode(const GrndtstTestRecord& r) {
  std::vector<std::uint8_t> b(G::kSize, 0);
  PutHead(b, r.mno, r.idx, r.found, r.data);
  ForEachTestText(r, [&](G::Field f, const std::string& text) { PutText(b, f.offset, f.size, text); });
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, GrndtstTestRecord& r) {
  const auto b = PaddedRecord(bytes, G::kSize);
  GetHead(b, r);
  ForEachTestText(r, [&](G::Field f, std::string& text) { text = GetText(b, f.offset, f.size); });
}

std::vector<std::uint8_t> Encode(const ErrFileRecord& r) {
  using R = ErrFileRecord;
  std::vector<std::uint8_t> b(R::kSize, 0);
  PutInt32(b, R::kMediaNoOffset, r.mediaNo);
  PutText(b, R::kFileNameOffset, R::kFileNameSize, r.fileName);
  PutInt32(b, R::kClassOffset, r.messageClass);
  PutText(b, R::kMessageOffset, R::kMessageSize, r.message);
  return b;
}

void Decode(std::span<const std::uint8_t> bytes, ErrFileRecord& r) {
  using R = ErrFileRecord;
  const auto b = PaddedRecord(bytes, R::kSize);
  r.mediaNo = GetInt32(b, R::kMediaNoOffset);
  r.fileName = GetText(b, R::kFileNameOffset, R::kFileNameSize);
  r.messageClass = GetInt32(b, R::kClassOffset);
  r.message = GetText(b, R::kMessageOffset, R::kMessageSize);
}

}  // namespace varnel::shared
