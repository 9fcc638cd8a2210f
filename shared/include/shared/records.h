#pragma once
// Record layouts of the work files shared by several programs. Texts are UTF-8 here and
// CP932 in the file; a field holds at most size-1 bytes of text so that a zero byte
// always ends it (a full field written by another program is still read whole).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shared/work_record.h"

namespace varnel::shared {

// VersionKanri.BIN: one record per XML of the set and its edition.
// The path field is written with at most 31 bytes and its zero byte (the set's longest
// path has 28); a longer path is cut on a character boundary.
struct VersionKanriRecord {
  static constexpr std::size_t kSize = 44;
  static constexpr std::size_t kMediaNoOffset = 0;   // int32, not read by anyone
  static constexpr std::size_t kXmlPathOffset = 4;
  static constexpr std::size_t kXmlPathSize = 32;
  static constexpr std::size_t kEditionOffset = 36;
  static constexpr std::size_t kEditionSize = 8;

  std::int32_t mediaNo = 0;
  std::string xmlPath;   // relative to the medium root, Windows form
  std::string edition;   // "H2005" ... or "?"
};
static_assert(VersionKanriRecord::kXmlPathOffset == VersionKanriRecord::kMediaNoOffset + 4);
static_assert(VersionKanriRecord::kEditionOffset == VersionKanriRecord::kXmlPathOffset + VersionKanriRecord::kXmlPathSize);
static_assert(VersionKanriRecord::kSize == VersionKanriRecord::kEditionOffset + VersionKanriRecord::kEditionSize);

// MasterIdxData.BIN / WorkIdxData.BIN: one element name and text of the management file.
struct IdxDataRecord {
  static constexpr std::size_t kSize = 2048;
  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kNameSize = 1024;
  static constexpr std::size_t kValueOffset = 1024;
  static constexpr std::size_t kValueSize = 1024;

  std::string name;
  std::string value;
};
static_assert(IdxDataRecord::kValueOffset == IdxDataRecord::kNameOffset + IdxDataRecord::kNameSize);
static_assert(IdxDataRecord::kSize == IdxDataRecord::kValueOffset + IdxDataRecord::kValueSize);

// SendFileList.BIN: an XML and its DTD handed to the registration program.
struct SendFileListRecord {
  static constexpr std::size_t kSize = 256;
  static constexpr std::size_t kXmlNameOffset = 0;
  static constexpr std::size_t kXmlNameSize = 128;
  static constexpr std::size_t kDtdNameOffset = 128;
  static constexpr std::size_t kDtdNameSize = 128;

  std::string xmlName;
  std::string dtdName;
};
static_assert(SendFileListRecord::kDtdNameOffset == SendFileListRecord::kXmlNameOffset + SendFileListRecord::kXmlNameSize);
static_assert(SendFileListRecord::kSize == SendFileListRecord::kDtdNameOffset + SendFileListRecord::kDtdNameSize);

std::vector<std::uint8_t> Encode(const VersionKanriRecord& r);
std::vector<std::uint8_t> Encode(const IdxDataRecord& r);
std::vector<std::uint8_t> Encode(const SendFileListRecord& r);
// A record shorter than the layout reads as if zero-padded.
void Decode(std::span<const std::uint8_t> bytes, VersionKanriRecord& r);
void Decode(std::span<const std::uint8_t> bytes, IdxDataRecord& r);
void Decode(std::span<const std::uint8_t> bytes, SendFileListRecord& r);

// Every whole record of a work file; nullopt when the file cannot be read.
template <class Record>
std::optional<std::vector<Record>> ReadRecordFile(const std::filesystem::path& file) {
  auto raw = ReadRecords(file, Record::kSize);
  if (!raw) return std::nullopt;
  std::vector<Record> records(raw->size());
  for (std::size_t i = 0; i < raw->size(); ++i) Decode((*raw)[i], records[i]);
  return records;
}

// Writes the records (the file is created anew); false on an I/O failure.
template <class Record>
bool WriteRecordFile(const std::filesystem::path& file, const std::vector<Record>& records) {
  RecordFileWriter writer(file, Record::kSize);
  if (!writer.ok()) return false;
  for (const Record& r : records) {
    if (!writer.Write(Encode(r))) return false;
  }
  writer.Close();
  return writer.ok();
}

}  // namespace varnel::shared
