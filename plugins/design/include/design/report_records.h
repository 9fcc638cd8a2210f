#pragma once
// Records of the report work files RepFile.BIN, RepOrgFile.BIN and RepTitleFile.BIN:
// fixed-size, no header, int32 little-endian, CP932 text fields ended by a zero byte and
// zero-filled. Texts are UTF-8 here; a text longer than its field is cut to size-1 bytes
// on a character boundary when written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/exists_frame.h"

namespace varnel::design {

// One 報告書ファイル名: the report PDF directly in REPORT\, with the medium and size
// on which the existence check found it.
struct RepFileRecord {
  static constexpr std::size_t kSize = 152;
  static constexpr std::size_t kMnoOffset = 0;
  static constexpr std::size_t kIdxOffset = 4;
  static constexpr std::size_t kFoundOffset = 8;
  static constexpr std::size_t kFileSizeOffset = 12;
  static constexpr std::size_t kFileNameOffset = 16;
  static constexpr std::size_t kFileNameSize = 136;

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;     // medium holding the file, 0 = none (or not looked up yet)
  std::int32_t fileSize = 0;  // bytes of the file on that medium
  std::string fileName;
};

// One 報告書オリジナルファイル名 (a file in REPORT\ORG\) with the report it belongs to.
struct RepOrgFileRecord {
  static constexpr std::size_t kSize = 284;
  static constexpr std::size_t kMnoOffset = 0;
  static constexpr std::size_t kIdxOffset = 4;
  static constexpr std::size_t kFoundOffset = 8;
  static constexpr std::size_t kReportFileNameOffset = 12;
  static constexpr std::size_t kReportFileNameSize = 136;
  static constexpr std::size_t kOrgFileNameOffset = 148;
  static constexpr std::size_t kOrgFileNameSize = 136;

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string reportFileName;
  std::string orgFileName;
};

// Title and subtitle of the report, keyed by the index of the element written with it.
struct RepTitleRecord {
  static constexpr std::size_t kSize = 516;
  static constexpr std::size_t kIdxOffset = 0;
  static constexpr std::size_t kTitleOffset = 4;
  static constexpr std::size_t kTitleSize = 256;
  static constexpr std::size_t kSubtitleOffset = 260;
  static constexpr std::size_t kSubtitleSize = 256;

  std::int32_t idx = 0;
  std::string title;     // 報告書名
  std::string subtitle;  // 報告書副題
};

// The byte image of each record, to pin the layout down against the constants.
namespace wire {
#pragma pack(push, 1)
struct RepFile {
  std::int32_t MNO;
  std::int32_t IDX;
  std::int32_t FOUND;
  std::int32_t FileSize;
  char FileName[136];
};
struct RepOrgFile {
  std::int32_t MNO;
  std::int32_t IDX;
  std::int32_t FOUND;
  char RepFileName[136];
  char OrgFileName[136];
};
struct RepTitle {
  std::int32_t IDX;
  char Title[256];
  char Subtitle[256];
};
#pragma pack(pop)
}  // namespace wire

static_assert(sizeof(wire::RepFile) == RepFileRecord::kSize);
static_assert(offsetof(wire::RepFile, FOUND) == RepFileRecord::kFoundOffset);
static_assert(offsetof(wire::RepFile, FileSize) == RepFileRecord::kFileSizeOffset);
static_assert(offsetof(wire::RepFile, FileName) == RepFileRecord::kFileNameOffset);
static_assert(sizeof(wire::RepFile::FileName) == RepFileRecord::kFileNameSize);

static_assert(sizeof(wire::RepOrgFile) == RepOrgFileRecord::kSize);
static_assert(offsetof(wire::RepOrgFile, RepFileName) == RepOrgFileRecord::kReportFileNameOffset);
static_assert(sizeof(wire::RepOrgFile::RepFileName) == RepOrgFileRecord::kReportFileNameSize);
static_assert(offsetof(wire::RepOrgFile, OrgFileName) == RepOrgFileRecord::kOrgFileNameOffset);
static_assert(sizeof(wire::RepOrgFile::OrgFileName) == RepOrgFileRecord::kOrgFileNameSize);

static_assert(sizeof(wire::RepTitle) == RepTitleRecord::kSize);
static_assert(offsetof(wire::RepTitle, Title) == RepTitleRecord::kTitleOffset);
static_assert(offsetof(wire::RepTitle, Subtitle) == RepTitleRecord::kSubtitleOffset);
static_assert(sizeof(wire::RepTitle::Subtitle) == RepTitleRecord::kSubtitleSize);

// The existence frame reads and rewrites the first three fields of the two file lists.
static_assert(RepFileRecord::kMnoOffset == runtime::kRecordMnoOffset &&
              RepFileRecord::kIdxOffset == runtime::kRecordIdxOffset &&
              RepFileRecord::kFoundOffset == runtime::kRecordFoundOffset);
static_assert(RepOrgFileRecord::kMnoOffset == runtime::kRecordMnoOffset &&
              RepOrgFileRecord::kIdxOffset == runtime::kRecordIdxOffset &&
              RepOrgFileRecord::kFoundOffset == runtime::kRecordFoundOffset);

std::vector<std::uint8_t> Encode(const RepFileRecord& r);
std::vector<std::uint8_t> Encode(const RepOrgFileRecord& r);
std::vector<std::uint8_t> Encode(const RepTitleRecord& r);
// A shorter byte run reads as if zero-padded.
void Decode(std::span<const std::uint8_t> bytes, RepFileRecord& r);
void Decode(std::span<const std::uint8_t> bytes, RepOrgFileRecord& r);
void Decode(std::span<const std::uint8_t> bytes, RepTitleRecord& r);

}  // namespace varnel::design
