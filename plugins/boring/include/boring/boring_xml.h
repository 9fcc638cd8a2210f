#pragma once
// BORING\BORING.XML: the value rules, the three lists of files it names (BedFile.BIN,
// Boring2File.BIN, Boring3File.BIN), each boring's position against the job's boundary
// box and the numbering of the borings; and, after the last medium, the existence of
// every named file on the media.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

// The codes of BORING.XML; a kind other than the call's is kWrongKind.
inline constexpr int kBoringLogKind = 100;
inline constexpr int kBoringFileNameForm = 110;
inline constexpr int kBoringFileRepeated = 120;
inline constexpr int kBoringDataFileMissing = 130;
inline constexpr int kBoringLogMissing = 131;
inline constexpr int kBoringSimplifiedLogMissing = 132;
inline constexpr int kBoringGeodetic1 = 140;
inline constexpr int kBoringNotReal = 142;
inline constexpr int kBoringNotInteger = 143;
inline constexpr int kBoringGeodetic2 = 145;
inline constexpr int kBoringSerial = 160;
inline constexpr int kBoringLongitudeJapan = 170;
inline constexpr int kBoringLatitudeJapan = 180;
inline constexpr int kBoringLongitudeRange = 182;
inline constexpr int kBoringLatitudeRange = 185;
inline constexpr int kBoringMinutes = 190;
inline constexpr int kBoringSeconds = 200;
inline constexpr int kBoringSerialInName = 210;
inline constexpr int kBoringPosition = 250;
// A guideline its kind does not accept: civil, telecommunication, mechanical.
inline constexpr int kBoringGuidelineCivil = 220;
inline constexpr int kBoringGuidelineTelecom = 230;
inline constexpr int kBoringGuidelineMech = 240;

std::int32_t ParseBoring(VarnelCall* call, const BoringTraits& traits);
std::int32_t CheckBoringFilesExist(VarnelCall* call, const BoringTraits& traits);

// "BED" + 1 to 9999 in characters 4 to 7 + ".XML" (characters counted from 1).
bool IsBedDataFileName(std::string_view name);
// "BRG" + 1 to 9999 + ".PDF".
bool IsBoringLogName(std::string_view name);
// "BRG" + 1 to 9999 + "." + an extension of 1 to 3, no character outside " " to "`".
bool IsSimplifiedLogName(std::string_view name);
// Characters 4 to 7 are the boring serial written with four digits.
bool NameHoldsSerial(std::string_view name, std::string_view serial);

// The serials that break the numbering 1, 2, 3 …: not a number, a first one other than
// 1, or one that is not the one before plus 1 (or follows one that is not a number).
std::vector<bool> RejectedSerials(const std::vector<std::string>& serials);

}  // namespace varnel::boring
