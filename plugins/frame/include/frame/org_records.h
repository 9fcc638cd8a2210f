#pragma once
// Records of the document work files of the construction and design checkers
// (PlanOrgFile.BIN, MeetOrgFile.BIN, OthrsOrgFile.BIN, RegisterOrgFile.BIN and the rest):
// fixed-size, no header, int32 little-endian, CP932 text fields ended by a zero byte and
// zero-filled. Texts are UTF-8 here; a text longer than its field is cut to size-1 bytes
// on a character boundary when written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/exists_frame.h"

namespace varnel::frame {

// One listed document with the title of its group.
struct OrgFileRecord {
  static constexpr std::size_t kSize = 276;
  static constexpr std::size_t kMnoOffset = 0;
  static constexpr std::size_t kIdxOffset = 4;
  static constexpr std::size_t kFoundOffset = 8;
  static constexpr std::size_t kTitleOffset = 12;
  static constexpr std::size_t kTitleSize = 128;
  static constexpr std::size_t kFileNameOffset = 140;
  static constexpr std::size_t kFileNameSize = 136;

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;  // medium holding the document, 0 = none (or not looked up yet)
  std::string title;
  std::string fileName;
};

// One listed document with two descriptive texts and its sub-folder.
struct SiryoOrgFileRecord {
  static constexpr std::size_t kSize = 532;
  static constexpr std::size_t kMnoOffset = 0;
  static constexpr std::size_t kIdxOffset = 4;
  static constexpr std::size_t kFoundOffset = 8;
  static constexpr std::size_t kText1Offset = 12;
  static constexpr std::size_t kText1Size = 128;
  static constexpr std::size_t kText2Offset = 140;
  static constexpr std::size_t kText2Size = 128;
  static constexpr std::size_t kText3Offset = 268;  // sub-folder name
  static constexpr std::size_t kText3Size = 128;
  static constexpr std::size_t kFileNameOffset = 396;
  static constexpr std::size_t kFileNameSize = 136;

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string text1;
  std::string text2;
  std::string text3;
  std::string fileName;
};

// The byte image of each record, to pin the layout down against the constants.
namespace wire {
#pragma pack(push, 1)
struct OrgFile {
  std::int32_t MNO;
  std::int32_t IDX;
  std::int32_t FOUND;
  char Title[128];
  char FileName[136];
};
struct SiryoOrgFile {
  std::int32_t MNO;
  std::int32_t IDX;
  std::int32_t FOUND;
  char Text1[128];
  char Text2[128];
  char Text3[128];
  char FileName[136];
};
#pragma pack(pop)
}  // namespace wire

static_assert(sizeof(wire::OrgFile) == OrgFileRecord::kSize);
static_assert(offsetof(wire::OrgFile, MNO) == OrgFileRecord::kMnoOffset);
static_assert(offsetof(wire::OrgFile, IDX) == OrgFileRecord::kIdxOffset);
static_assert(offsetof(wire::OrgFile, FOUND) == OrgFileRecord::kFoundOffset);
static_assert(offsetof(wire::OrgFile, Title) == OrgFileRecord::kTitleOffset);
static_assert(sizeof(wire::OrgFile::Title) == OrgFileRecord::kTitleSize);
static_assert(offsetof(wire::OrgFile, FileName) == OrgFileRecord::kFileNameOffset);
static_assert(sizeof(wire::OrgFile::FileName) == OrgFileRecord::kFileNameSize);

static_assert(sizeof(wire::SiryoOrgFile) == SiryoOrgFileRecord::kSize);
static_assert(offsetof(wire::SiryoOrgFile, MNO) == SiryoOrgFileRecord::kMnoOffset);
static_assert(offsetof(wire::SiryoOrgFile, IDX) == SiryoOrgFileRecord::kIdxOffset);
static_assert(offsetof(wire::SiryoOrgFile, FOUND) == SiryoOrgFileRecord::kFoundOffset);
static_assert(offsetof(wire::SiryoOrgFile, Text1) == SiryoOrgFileRecord::kText1Offset);
static_assert(offsetof(wire::SiryoOrgFile, Text2) == SiryoOrgFileRecord::kText2Offset);
static_assert(offsetof(wire::SiryoOrgFile, Text3) == SiryoOrgFileRecord::kText3Offset);
static_assert(sizeof(wire::SiryoOrgFile::Text3) == SiryoOrgFileRecord::kText3Size);
static_assert(offsetof(wire::SiryoOrgFile, FileName) == SiryoOrgFileRecord::kFileNameOffset);
static_assert(sizeof(wire::SiryoOrgFile::FileName) == SiryoOrgFileRecord::kFileNameSize);

// The existence frame reads and rewrites the first three fields of every record.
static_assert(OrgFileRecord::kMnoOffset == runtime::kRecordMnoOffset &&
              OrgFileRecord::kIdxOffset == runtime::kRecordIdxOffset &&
              OrgFileRecord::kFoundOffset == runtime::kRecordFoundOffset);
static_assert(SiryoOrgFileRecord::kMnoOffset == runtime::kRecordMnoOffset &&
              SiryoOrgFileRecord::kIdxOffset == runtime::kRecordIdxOffset &&
              SiryoOrgFileRecord::kFoundOffset == runtime::kRecordFoundOffset);

std::vector<std::uint8_t> Encode(const OrgFileRecord& r);
std::vector<std::uint8_t> Encode(const SiryoOrgFileRecord& r);
// A shorter byte run reads as if zero-padded.
void Decode(std::span<const std::uint8_t> bytes, OrgFileRecord& r);
void Decode(std::span<const std::uint8_t> bytes, SiryoOrgFileRecord& r);

}  // namespace varnel::frame
