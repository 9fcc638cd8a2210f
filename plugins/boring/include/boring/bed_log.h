#pragma once
// The boring logs (BORING\DATA\BED…) that BedFile.BIN lists, all in one call: edition,
// load and DTD statement of each, then its elements with the edition's value rules and
// the cross-checks of depths, test numbers, penetration totals, mesh codes and applied
// standards against one another and against the boring of BORING.XML.
#include <cstdint>
#include <string_view>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

std::int32_t ParseBedLogs(VarnelCall* call, const BoringTraits& traits);

// The position and the three area mesh codes of a log fit one another (a position on the
// west or south edge of its third-order square may take the neighbour's code).
struct MeshPosition {
  std::string_view lonD, lonM, lonS, latD, latM, latS;
};
bool CheckMeshCode(const MeshPosition& position, std::string_view code1, std::string_view code2,
                   std::string_view code3);

}  // namespace varnel::boring
