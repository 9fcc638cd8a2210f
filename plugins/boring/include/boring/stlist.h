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

std::int32_t ParseStlists(VarnelCall* call, const BoringTraits& traits);

// A test method code of the edition's list (99999 included).
bool IsTestMethodCode(const BoringTraits& traits, std::string_view code);

}  // namespace varnel::boring
