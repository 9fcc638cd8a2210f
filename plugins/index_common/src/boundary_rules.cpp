/*
 * Judges single values during the walk: a boundary edge is tested for its form, then for lying in
 * Japan, then (east and south only) against the opposite saved edge, the first failure deciding
 * the code, while two further tests recognise station elements and accept a registry version by
 * start date.
 */
#include "index_common/boundary_rules.h"

#include "runtime/value_rules.h"

namespace varnel::indexfile {

std::optional<int> CheckBoundaryValue(const runtime::IndexSavedValues& saved, std::string_view name,
                                      std::string_view value, const BoundaryCodes& codes) {
  using namespace runtime;
  const bool longitude = name == "西側境界座標経度" || name == "東側境界座標経度";
  const bool latitude = name == "北側境界座標緯度" || name == "南側境界座標緯度";
  if (!longitude && !latitude) return std::nullopt;
  if (longitude) {
    if (!IsLongitudeDms(value)) return codes.form;
    if (!IsLongitudeInJapan(value)) return codes.range;
    // A saved west edge that fails form or range itself is not compared, so a bad west value
    // brings no extra finding on a sound east edge. North and south below work alike.
    if (name == "東側境界座標経度" && IsLongitudeDms(saved.west) && IsLongitudeInJapan(saved.west) &&
        !IsEastOfWestBoundary(saved.west, value)) {
      return codes.eastOfWest;
    }
    return -1;
  }
  if (!IsLatitudeDms(value)) return codes.form;
  if (!IsLatitudeInJapan(value)) return codes.range;
  if (name == "南側境界座標緯度" && IsLatitudeDms(saved.north) && IsLatitudeInJapan(saved.north) &&
      !IsSouthOfNorthBoundary(saved.north, value)) {
    return codes.southOfNorth;
  }
  return -1;
}

bool IsStationElement(std::string_view name) {
  static constexpr std::string_view kNames[] = {"起点側測点-n",   "起点側測点-m",   "終点側測点-n",   "終点側測点-m",
                                                "起点側距離標-n", "起点側距離標-m", "終点側距離標-n", "終点側距離標-m"};
  for (auto n : kNames)
    if (name == n) return true;
  return false;
}

bool IsRegistryVersionAccepted(const runtime::RegistrySettings& settings, std::string_view startDate,
                               std::string_view version) {
  if (settings.date == "0") return true;
  if (!runtime::CheckDateText(startDate)) return true;
  // Compared as text, which gives date order only while both dates share one year-first,
  // zero-padded layout. A start date equal to the setting goes on to the version list.
  if (startDate < std::string_view(settings.date)) return true;
  return runtime::IsListedSystemVersion(settings, version);
}

}  // namespace varnel::indexfile
