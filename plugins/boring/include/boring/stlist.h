#pragma once
// The soil-test result lists (BORING\TEST\STB…, STA…, STS…) that GRNDTST.XML names, all
// in one call: edition, load and DTD statement of each, then its elements with the
// list rules and the cross-check of every location and sample header against the
// data sheet entries of its site folder (BoringGrndtst3File.BIN).
#include <cstdint>
#include <string_view>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

// The file key of the soil-test lists STBnnnn.XML and their codes.
inline constexpr std::string_view kStbXml = "BORING\\TEST\\STBnnnn.XML";
inline constexpr int kStbMethodCode = 110;
inline constexpr int kStbSampleState = 150;
inline constexpr int kStbNotReal = 160;
inline constexpr int kStbDate = 290;
inline constexpr int kStbPositionMethod = 360;
inline constexpr int kStbPositionAccuracy = 370;
inline constexpr int kStbHeaderDiffers = 500;
inline constexpr int kStbMethodMissing = 520;
inline constexpr int kStbPublicFlag = 530;
inline constexpr int kStbPublicRemark = 540;

std::int32_t ParseStlists(VarnelCall* call, const BoringTraits& traits);

// A test method code of the edition's list (99999 included).
bool IsTestMethodCode(const BoringTraits& traits, std::string_view code);

}  // namespace varnel::boring
