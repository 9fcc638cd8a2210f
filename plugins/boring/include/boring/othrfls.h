#pragma once
// BORING\OTHRS\OTHRFLS.XML: the other files of the boring deliverable
// (BoringOthrflsFile.BIN), and after the last medium the existence of each.
#include <cstdint>
#include <string_view>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

// The codes of OTHRFLS.XML; a kind other than the call's is kWrongKind.
inline constexpr int kOthrflsFileName = 100;
inline constexpr int kOthrflsFileMissing = 110;
inline constexpr int kOthrflsFileRepeated = 120;
// A guideline its kind does not accept: civil, telecommunication, mechanical.
inline constexpr int kOthrflsGuidelineCivil = 130;
inline constexpr int kOthrflsGuidelineTelecom = 140;
inline constexpr int kOthrflsGuidelineMech = 150;

std::int32_t ParseOthrfls(VarnelCall* call, const BoringTraits& traits);
std::int32_t CheckOthrflsFilesExist(VarnelCall* call, const BoringTraits& traits);

// Base of 1 to 8 characters, an extension of 1 to 3 (1 to 55 under the edition tags
// that allow long ones), no character outside " " to "`".
bool IsOtherFileName(const BoringTraits& traits, std::string_view editionTag, std::string_view name);

}  // namespace varnel::boring
