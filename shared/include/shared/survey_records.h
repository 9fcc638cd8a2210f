#pragma once
// Records of the survey work files: the lists of SURVEY\SURVEY.XML (SurvPathFile.BIN,
// SurvDataFile.BIN, SurvTekiFile.BIN, SurvSiyoFile.BIN, SurvKenteiFile.BIN), of the
// sub-documents (Surv_<K>_*File.BIN) and of SURVEY\DOC\SURV_DOC.XML (SurvDocFile.BIN).
// The survey plug-ins write them; the main program reads them for its folder, layer and
// totals lists. Fixed size, no header, int32 little-endian, CP932 text fields ended by a
// zero byte and zero-filled; texts are UTF-8 here and cut to size-1 bytes on a
// character boundary when written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnel::shared {

// A folder path that SURVEY.XML declares ("SURVEY/KITEN/WORK/KTN_1").
struct SurvPathRecord {
  static constexpr std::size_t kSize = 256;
  static constexpr std::size_t kElementOffset = 0;
  static constexpr std::size_t kElementSize = 128;
  static constexpr std::size_t kPathOffset = 128;
  static constexpr std::size_t kPathSize = 128;

  std::string element;  // 測量記録フォルダパス名 ...
  std::string path;     // as written, "/" separated
};

// A 等級 (kind '1') or 地図情報レベル (kind '2') that is a whole number.
struct SurvDataRecord {
  static constexpr std::size_t kSize = 8;
  static constexpr std::size_t kKindOffset = 0;  // one character, then three zero bytes
  static constexpr std::size_t kValueOffset = 4;

  char kind = '1';
  std::int32_t value = 0;
};

// One 適用要領基準 value.
struct SurvTekiRecord {
  static constexpr std::size_t kSize = 128;
  static constexpr std::size_t kGuidelineOffset = 0;
  static constexpr std::size_t kGuidelineSize = 128;

  std::string guideline;
};

// A specification or certificate file that SURVEY.XML names (SurvSiyoFile.BIN,
// SurvKenteiFile.BIN), with the medium and element index of its element.
struct SurvNameRecord {
  static constexpr std::size_t kSize = 136;
  static constexpr std::size_t kMnoOffset = 0;
  static constexpr std::size_t kIdxOffset = 4;
  static constexpr std::size_t kFileNameOffset = 8;
  static constexpr std::size_t kFileNameSize = 128;

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::string fileName;
};

// A file a sub-document or SURV_DOC.XML lists: its path below SURVEY, "\" separated
// (SurvDocFile.BIN: the document's file name), and the medium it was found on.
struct SurvFileRecord {
  static constexpr std::size_t kSize = 76;
  static constexpr std::size_t kMnoOffset = 0;
  static constexpr std::size_t kIdxOffset = 4;
  static constexpr std::size_t kFoundOffset = 8;
  static constexpr std::size_t kPathOffset = 12;
  static constexpr std::size_t kPathSize = 64;

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;  // medium holding the file, 0 = none (or not looked up yet)
  std::string path;
};

// The three folder names of one result group of a sub-document, with the element index
// of each (0 when the group has none).
struct SurvFolderRecord {
  static constexpr std::size_t kSize = 220;
  static constexpr std::size_t kMnoOffset = 0;
  static constexpr std::size_t kIdx1Offset = 4;
  static constexpr std::size_t kIdx2Offset = 8;
  static constexpr std::size_t kIdx3Offset = 12;
  static constexpr std::size_t kFolder1Offset = 16;
  static constexpr std::size_t kFolder2Offset = 80;
  static constexpr std::size_t kFolder3Offset = 144;
  static constexpr std::size_t kFolderSize = 64;
  static constexpr std::size_t kReservedOffset = 208;  // three int32, written 0

  std::int32_t mno = 0;
  std::int32_t idx1 = 0, idx2 = 0, idx3 = 0;
  std::string folder1, folder2, folder3;
};

// The byte image of each record, to pin the layout down against the constants.
namespace wire {
#pragma pack(push, 1)
struct SurvPath {
  char Element[128];
  char Path[128];
};
struct SurvData {
  char Kind;
  char Zero[3];
  std::int32_t Value;
};
struct SurvName {
  std::int32_t MNo;
  std::int32_t Idx;
  char FileName[128];
};
struct SurvFile {
  std::int32_t MNO;
  std::int32_t IDX;
  std::int32_t FOUND;
  char Path[64];
};
struct SurvFolder {
  std::int32_t MNO;
  std::int32_t Idx1, Idx2, Idx3;
  char Folder1[64], Folder2[64], Folder3[64];
  std::int32_t Reserved[3];
};
#pragma pack(pop)
}  // namespace wire

static_assert(sizeof(wire::SurvPath) == SurvPathRecord::kSize);
static_assert(offsetof(wire::SurvPath, Path) == SurvPathRecord::kPathOffset);
static_assert(sizeof(wire::SurvPath::Path) == SurvPathRecord::kPathSize);
static_assert(sizeof(wire::SurvData) == SurvDataRecord::kSize);
static_assert(offsetof(wire::SurvData, Value) == SurvDataRecord::kValueOffset);
static_assert(SurvTekiRecord::kSize == SurvTekiRecord::kGuidelineSize);
static_assert(sizeof(wire::SurvName) == SurvNameRecord::kSize);
static_assert(offsetof(wire::SurvName, Idx) == SurvNameRecord::kIdxOffset);
static_assert(offsetof(wire::SurvName, FileName) == SurvNameRecord::kFileNameOffset);
static_assert(sizeof(wire::SurvFile) == SurvFileRecord::kSize);
static_assert(offsetof(wire::SurvFile, FOUND) == SurvFileRecord::kFoundOffset);
static_assert(offsetof(wire::SurvFile, Path) == SurvFileRecord::kPathOffset);
static_assert(sizeof(wire::SurvFile::Path) == SurvFileRecord::kPathSize);
static_assert(sizeof(wire::SurvFolder) == SurvFolderRecord::kSize);
static_assert(offsetof(wire::SurvFolder, Idx3) == SurvFolderRecord::kIdx3Offset);
static_assert(offsetof(wire::SurvFolder, Folder1) == SurvFolderRecord::kFolder1Offset);
static_assert(offsetof(wire::SurvFolder, Folder2) == SurvFolderRecord::kFolder2Offset);
static_assert(offsetof(wire::SurvFolder, Folder3) == SurvFolderRecord::kFolder3Offset);
static_assert(offsetof(wire::SurvFolder, Reserved) == SurvFolderRecord::kReservedOffset);

std::vector<std::uint8_t> Encode(const SurvPathRecord& r);
std::vector<std::uint8_t> Encode(const SurvDataRecord& r);
std::vector<std::uint8_t> Encode(const SurvTekiRecord& r);
std::vector<std::uint8_t> Encode(const SurvNameRecord& r);
std::vector<std::uint8_t> Encode(const SurvFileRecord& r);
std::vector<std::uint8_t> Encode(const SurvFolderRecord& r);
// A shorter byte run reads as if zero-padded.
void Decode(std::span<const std::uint8_t> bytes, SurvPathRecord& r);
void Decode(std::span<const std::uint8_t> bytes, SurvDataRecord& r);
void Decode(std::span<const std::uint8_t> bytes, SurvTekiRecord& r);
void Decode(std::span<const std::uint8_t> bytes, SurvNameRecord& r);
void Decode(std::span<const std::uint8_t> bytes, SurvFileRecord& r);
void Decode(std::span<const std::uint8_t> bytes, SurvFolderRecord& r);

}  // namespace varnel::shared
