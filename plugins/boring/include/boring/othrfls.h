#pragma once
// BORING\OTHRS\OTHRFLS.XML: the other files of the boring deliverable
// (BoringOthrflsFile.BIN), and after the last medium the existence of each.
#include <cstdint>
#include <string_view>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

std::int32_t ParseOthrfls(VarnelCall* call, const BoringTraits& traits);
std::int32_t CheckOthrflsFilesExist(VarnelCall* call, const BoringTraits& traits);

// Base of 1 to 8 characters, an extension of 1 to 3 (1 to 55 under the edition tags
// that allow long ones), no character outside " " to "`".
bool IsOtherFileName(const BoringTraits& traits, std::string_view editionTag, std::string_view name);

}  // namespace varnel::boring
