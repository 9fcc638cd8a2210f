#pragma once
// Value rules both management files share: the four boundary edges of the job's box, the
// station elements and the registry-system version rule at the start of the job period.
#include <optional>
#include <string_view>

#include "runtime/index_validators.h"

namespace varnel::indexfile {

struct BoundaryCodes {
  int form = 0;          // not a DMS text
  int range = 0;         // outside Japan
  int eastOfWest = 0;    // east edge west of the saved west edge
  int southOfNorth = 0;  // south edge north of the saved north edge
};

// For 西側/東側境界座標経度 and 北側/南側境界座標緯度: the finding code or -1. Nullopt for
// any other element. The saved west and north are those of the walk so far.
std::optional<int> CheckBoundaryValue(const runtime::IndexSavedValues& saved, std::string_view name,
                                      std::string_view value, const BoundaryCodes& codes);

// 起点側測点-n, 終点側距離標-m and the other station and distance-mark elements.
bool IsStationElement(std::string_view name);

// The version rule at a start date: accepted when DATE is "0", the start date is not a
// date, or lies before DATE; otherwise the version must be listed (an empty list lists all).
bool IsRegistryVersionAccepted(const runtime::RegistrySettings& settings, std::string_view startDate,
                               std::string_view version);

}  // namespace varnel::indexfile
