#pragma once
// Work files of the boring checkers (OrtaA, OrtaB), read back by later plug-in calls, the
// main program's lists and views: fixed-size records without header, int32 little-endian
// first, then CP932 texts ended by a zero byte and zero-filled (a text is cut to size-1
// bytes on a character boundary). Every record begins with MNo (medium of the naming
// XML), Idx (element index of the naming element) and FMNo (first medium holding the
// named file, 0 until the existence check finds it).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnel::shared {

inline constexpr std::size_t kBoringMnoOffset = 0;
inline constexpr std::size_t kBoringIdxOffset = 4;
inline constexpr std::size_t kBoringFoundOffset = 8;
inline constexpr std::size_t kBoringDataOffset = 12;
inline constexpr std::size_t kBoringDataSize = 136;

// BedFile.BIN: one per ボーリング交換用データファイル名 of BORING\BORING.XML, with the values
// of its boring. 828 bytes in OrtaB (H2810), 812 in OrtaA (H2012), where 柱状図区分 has 16
// bytes and the length is 掘進長.
struct BedFileRecord {
  static constexpr std::size_t kSizeH2810 = 828;
  static constexpr std::size_t kSizeH2012 = 812;
  static constexpr std::size_t kBrNoOffset = 148, kBrNoSize = 256;
  static constexpr std::size_t kBrgNameOffset = 404, kBrgNameSize = 256;
  static constexpr std::size_t kKeidoHOffset = 660, kKeidoMOffset = 676, kKeidoSOffset = 692;
  static constexpr std::size_t kIdoHOffset = 708, kIdoMOffset = 724, kIdoSOffset = 740;
  static constexpr std::size_t kCoordSize = 16;
  static constexpr std::size_t kSokutikeiOffset = 756, kSokutikeiSize = 8;
  static constexpr std::size_t kHyokoOffset = 764, kHyokoSize = 16;
  static constexpr std::size_t kLengthOffset = 780, kLengthSize = 16;  // 総削孔長 (OrtaA 掘進長)
  static constexpr std::size_t kKubunOffset = 796;                     // 柱状図区分
  static constexpr std::size_t KubunSize(std::size_t recordSize) { return recordSize == kSizeH2012 ? 16 : 31; }

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string data;      // file name in BORING\DATA
  std::string brNo;      // ボーリング連番
  std::string brgName;   // ボーリング名
  std::string keidoH, keidoM, keidoS, idoH, idoM, idoS;
  std::string sokutikei;
  std::string hyoko;     // 孔口標高
  std::string length;    // SousakukoTyo
  std::string kubun;     // TyuzyozuKubun
};
static_assert(BedFileRecord::kKubunOffset + 31 + 1 == BedFileRecord::kSizeH2810);
static_assert(BedFileRecord::kKubunOffset + 16 == BedFileRecord::kSizeH2012);

// Boring2File.BIN, Boring3File.BIN, BoringCorepicFile.BIN, BoringOthrflsFile.BIN: one
// listed file name.
struct FileRefRecord {
  static constexpr std::size_t kSize = 148;
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string data;
};
static_assert(FileRefRecord::kSize == kBoringDataOffset + kBoringDataSize);

// BoringGrndtst1File.BIN, BoringGrndtst2File.BIN, BoringGrndtst4File.BIN, StXMLFile.BIN,
// StDATFile.BIN: a listed name of GRNDTST.XML and, where the file lies in a site folder,
// that folder.
struct StXmlFileRecord {
  static constexpr std::size_t kSize = 284;
  static constexpr std::size_t kFolderNameOffset = 148, kFolderNameSize = 136;
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string data;
  std::string folderName;
};
static_assert(StXmlFileRecord::kSize == StXmlFileRecord::kFolderNameOffset + StXmlFileRecord::kFolderNameSize);

// BoringGrndtst3File.BIN (TSaveTagDataTblGrndTst): one per test of GRNDTST.XML, with its
// site and its data sheet exchange file.
struct GrndtstTestRecord {
  static constexpr std::size_t kSize = 1836;
  struct Field {
    std::size_t offset, size;
  };
  static constexpr Field kTitenName{148, 256}, kFolderName{404, 16}, kKeidoH{420, 8}, kKeidoM{428, 8},
      kKeidoS{436, 16}, kIdoH{452, 8}, kIdoM{460, 8}, kIdoS{468, 16}, kSokutikei{484, 8}, kHyoko{492, 16},
      kSikenCode{508, 16}, kKikakuNo{524, 32}, kKizyunNo{556, 32}, kSikenName{588, 512}, kSiryoNo{1100, 128},
      kSiryoJyoho{1228, 32}, kUpDepth{1260, 16}, kLwDepth{1276, 16}, kSDate{1292, 16}, kEDate{1308, 16},
      kSikensya{1324, 512};

  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string data;  // データシート交換用データファイル名
  std::string titenName, folderName, keidoH, keidoM, keidoS, idoH, idoM, idoS, sokutikei, hyoko;
  std::string sikenCode, kikakuNo, kizyunNo, sikenName, siryoNo, siryoJyoho, upDepth, lwDepth, sDate, eDate,
      sikensya;
};
static_assert(GrndtstTestRecord::kSikensya.offset + GrndtstTestRecord::kSikensya.size == GrndtstTestRecord::kSize);

// StXMLErrFile.BIN, DataSheetErrFile.BIN, BedErrFile.BIN: what the sheet checks say about
// a whole file. Class 1 encoding notice, 2 structure error (load, DTD, test code), 3 the
// file was not checked.
struct ErrFileRecord {
  static constexpr std::size_t kSize = 1100;
  static constexpr std::size_t kMediaNoOffset = 0;
  static constexpr std::size_t kFileNameOffset = 4, kFileNameSize = 64;
  static constexpr std::size_t kClassOffset = 68;
  static constexpr std::size_t kMessageOffset = 72, kMessageSize = 1025;
  std::int32_t mediaNo = 0;
  std::string fileName;
  std::int32_t messageClass = 0;
  std::string message;
};
static_assert(ErrFileRecord::kMessageOffset + ErrFileRecord::kMessageSize + 3 == ErrFileRecord::kSize);

std::vector<std::uint8_t> Encode(const BedFileRecord& r, std::size_t recordSize);
void Decode(std::span<const std::uint8_t> bytes, std::size_t recordSize, BedFileRecord& r);
std::vector<std::uint8_t> Encode(const FileRefRecord& r);
void Decode(std::span<const std::uint8_t> bytes, FileRefRecord& r);
std::vector<std::uint8_t> Encode(const StXmlFileRecord& r);
void Decode(std::span<const std::uint8_t> bytes, StXmlFileRecord& r);
std::vector<std::uint8_t> Encode(const GrndtstTestRecord& r);
void Decode(std::span<const std::uint8_t> bytes, GrndtstTestRecord& r);
std::vector<std::uint8_t> Encode(const ErrFileRecord& r);
void Decode(std::span<const std::uint8_t> bytes, ErrFileRecord& r);

}  // namespace varnel::shared
