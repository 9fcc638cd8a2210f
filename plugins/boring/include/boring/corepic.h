#pragma once
// BORING\PIC\COREPIC.XML: the core photos with their borings and core depths
// (BoringCorepicFile.BIN), and after the last medium the existence of every photo.
#include <cstdint>
#include <string_view>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

std::int32_t ParseCorepic(VarnelCall* call, const BoringTraits& traits);
std::int32_t CheckCorepicFilesExist(VarnelCall* call, const BoringTraits& traits);

// "C" or "R", the boring serial 1 to 9999 and the photo number 1 to 999, an 8.3 name in
// capitals ("C0001001.JPG").
bool IsCorePhotoName(std::string_view name);
// hh:mm, a time of day.
bool IsTimeOfDay(std::string_view text);

}  // namespace varnel::boring
