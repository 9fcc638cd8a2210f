#pragma once
// BORING\TEST\GRNDTST.XML, the ground tests of a job by site: the value rules, the test
// codes against the test code list, each site against its boring in BedFile.BIN, and
// the six work files the existence check, the soil-test list check and the data sheet
// check read; after the last medium the existence of every named folder and file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

// The codes of GRNDTST.XML; a kind other than the call's is kWrongKind.
inline constexpr int kGrndtstFolderName = 100;
inline constexpr int kGrndtstFolderMissing = 120;
inline constexpr int kGrndtstSheetName = 130;
inline constexpr int kGrndtstSheetRepeated = 135;
inline constexpr int kGrndtstSheetMissing = 140;
inline constexpr int kGrndtstSampleInfo = 170;
inline constexpr int kGrndtstDate = 190;
inline constexpr int kGrndtstBoringSerial = 200;
inline constexpr int kGrndtstUnknownBoring = 210;
inline constexpr int kGrndtstDepthOrder = 220;
inline constexpr int kGrndtstLongitudeJapan = 230;
inline constexpr int kGrndtstLatitudeJapan = 231;
inline constexpr int kGrndtstMinutes = 232;
inline constexpr int kGrndtstSeconds = 233;
inline constexpr int kGrndtstNotReal = 240;
inline constexpr int kGrndtstSiteDiffers = 250;
inline constexpr int kGrndtstTestCode = 260;
inline constexpr int kGrndtstKikakuNo = 270;
inline constexpr int kGrndtstKijyunNo = 280;
inline constexpr int kGrndtstDateOrder = 300;
inline constexpr int kGrndtstNotInteger = 310;
inline constexpr int kGrndtstGeodetic1 = 330;
inline constexpr int kGrndtstGeodetic2 = 335;
inline constexpr int kGrndtstLongitudeRange = 360;
inline constexpr int kGrndtstLatitudeRange = 370;
inline constexpr int kGrndtstPhotoMissing = 380;
inline constexpr int kGrndtstListRepeated = 400;
inline constexpr int kGrndtstListName = 410;
inline constexpr int kGrndtstListSerial = 420;
inline constexpr int kGrndtstListMissing = 430;
// A guideline its kind does not accept: civil, telecommunication, mechanical.
inline constexpr int kGrndtstGuidelineCivil = 340;
inline constexpr int kGrndtstGuidelineTelecom = 350;
inline constexpr int kGrndtstGuidelineMech = 390;

std::int32_t ParseGrndtst(VarnelCall* call, const BoringTraits& traits);
std::int32_t CheckGrndtstFilesExist(VarnelCall* call, const BoringTraits& traits);

// One row of 試験コード一覧<edition>.CSV.
struct TestCode {
  std::string code;      // SikenCode
  std::string kikakuNo;  // 規格番号
  std::string kijyunNo;  // 基準番号
  std::string dtdName;   // the data sheet DTD of the code
};
// The list of the edition, from the CheckFile folder beside the host; throws with the
// reason when it cannot be read (the call then fails).
std::vector<TestCode> LoadTestCodeList(const std::filesystem::path& checkFileFolder, std::string_view edition);

// BRG or SIT with 0001 to 9999 ("BRG0001", "SIT0012"), or BRG with 4 digits and "A".
bool IsSiteFolderName(std::string_view name);
// "TS" + 3 digits + 3 digits not "000", then the extension given (".PDF", ".XML").
bool IsDataSheetName(std::string_view name, std::string_view extension);
// "S" + 3 digits not "000" + 3 digits not "000" + "1"-"9"/"A"-"Z" + ".JPG".
bool IsSamplePhotoName(std::string_view name);
// STB, STA or STS + 0001 to 9999 + the extension given.
bool IsSoilListName(std::string_view name, std::string_view extension);

}  // namespace varnel::boring
