/*
 * Supplies a zone's origin in radians, taken from a table in degrees and minutes that is indexed
 * by zone number less one.
 */
#include <array>
#include <cmath>

#include "grs80.h"
#include "runtime/char_kinds.h"
#include "runtime/plane_rect.h"

namespace varnel::runtime {

namespace {
struct Origin {
  int latDeg, latMin, lonDeg, lonMin;
};
// Zones 1 to 19 of the Japanese plane rectangular coordinate system.
constexpr std::array<Origin, 19> kOrigins{{
    {33, 0, 129, 30}, {33, 0, 131, 0}, {36, 0, 132, 10}, {33, 0, 133, 30}, {36, 0, 134, 20},
    {36, 0, 136, 0},  {36, 0, 137, 10}, {36, 0, 138, 30}, {36, 0, 139, 50}, {40, 0, 140, 50},
    {44, 0, 140, 15}, {44, 0, 142, 15}, {44, 0, 144, 15}, {26, 0, 142, 0},  {26, 0, 127, 30},
    {26, 0, 124, 0},  {26, 0, 131, 0},  {20, 0, 136, 0},  {26, 0, 154, 0},
}};
}  // namespace

// The sign is read from degrees alone, and minutes and seconds enlarge the magnitude: -35, 30, 0
// gives minus 35.5 degrees in radians.
double DmsToRad(double degrees, double minutes, double seconds) {
  const long double r =
      (std::fabs(static_cast<long double>(degrees)) + minutes / 60.0L + seconds / 3600.0L) * geo::kPi / 180.0L;
  return static_cast<double>(degrees < 0 ? -r : r);
}

bool GetZoneOrigin(std::string_view zone, double& phi0, double& lambda0) {
  phi0 = 0;
  lambda0 = 0;
  double number = 0;
  if (!ParseReal(zone, &number)) return false;
  for (int z = 1; z <= 19; ++z) {
    // Compared as numbers, so the text's form does not matter, but 1.5 matches no zone.
    if (number == z) {
      const Origin& o = kOrigins[static_cast<std::size_t>(z - 1)];
      phi0 = DmsToRad(o.latDeg, o.latMin, 0);
      lambda0 = DmsToRad(o.lonDeg, o.lonMin, 0);
      break;
    }
  }
  // False means the zone text is not a number; a number outside the table returns true with both
  // origins left at 0.
  return true;
}

}  // namespace varnel::runtime
