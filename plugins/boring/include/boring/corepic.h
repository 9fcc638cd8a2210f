#pragma once
// BORING\PIC\COREPIC.XML: the core photos with their borings and core depths
// (BoringCorepicFile.BIN), and after the last medium the existence of every photo.
#include <cstdint>
#include <string_view>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

// The codes of COREPIC.XML; a kind other than the call's is kWrongKind.
inline constexpr int kCorepicPhotoName = 110;
inline constexpr int kCorepicPhotoRepeated = 115;
inline constexpr int kCorepicPhotoMissing = 120;
inline constexpr int kCorepicDate = 130;
inline constexpr int kCorepicTime = 140;
inline constexpr int kCorepicSerialInName = 150;
inline constexpr int kCorepicUnknownBoring = 160;
inline constexpr int kCorepicDepthOrder = 200;
inline constexpr int kCorepicNotReal = 210;
inline constexpr int kCorepicBeyondLength = 220;
// A guideline its kind does not accept: civil, telecommunication, mechanical.
inline constexpr int kCorepicGuidelineCivil = 230;
inline constexpr int kCorepicGuidelineTelecom = 240;
inline constexpr int kCorepicGuidelineMech = 250;

std::int32_t ParseCorepic(VarnelCall* call, const BoringTraits& traits);
std::int32_t CheckCorepicFilesExist(VarnelCall* call, const BoringTraits& traits);

// "C" or "R", the boring serial 1 to 9999 and the photo number 1 to 999, an 8.3 name in
// capitals ("C0001001.JPG").
bool IsCorePhotoName(std::string_view name);
// hh:mm, a time of day.
bool IsTimeOfDay(std::string_view text);

}  // namespace varnel::boring
