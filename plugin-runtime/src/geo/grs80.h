#pragma once
// The GRS80 ellipsoid and the plane rectangular system's constants, in extended precision.
#include <cmath>
#include <numbers>

namespace varnel::runtime::geo {

inline constexpr long double kPi = std::numbers::pi_v<long double>;
inline constexpr long double kSemiMajorAxis = 6378137.0L;
inline constexpr long double kInverseFlattening = 298.257222101L;
inline constexpr long double kCentralScale = 0.9999L;

struct Ellipsoid {
  long double f;        // flattening
  long double e2;       // first eccentricity squared
  long double arcFactor;  // a (1 - e²)
  long double c;        // polar radius of curvature a / sqrt(1 - e²)
  long double ep2;      // second eccentricity squared
};

inline Ellipsoid Grs80() {
  Ellipsoid g{};
  g.f = 1.0L / kInverseFlattening;
  const long double e = std::sqrt(g.f * (2.0L - g.f));
  g.e2 = e * e;
  g.arcFactor = kSemiMajorAxis * (1.0L - g.e2);
  g.c = kSemiMajorAxis / std::sqrt(1.0L - g.e2);
  g.ep2 = g.e2 / (1.0L - g.e2);
  return g;
}

}  // namespace varnel::runtime::geo
