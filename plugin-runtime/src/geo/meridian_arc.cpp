/*
 * Gives the length of the meridian arc from the equator to a latitude as a series in the squared
 * eccentricity, cut off after e¹⁶. The coefficients depend on the ellipsoid alone, so a caller
 * computes them once and passes them to MeridianArcLength for as many latitudes as it needs.
 */
#include <cmath>

#include "runtime/plane_rect.h"

namespace varnel::runtime {

MeridianArcCoefficients MeridianArcCoefficientsFor(long double e2) {
  // Powers e², e⁴, ... e¹⁶; the fractions are the exact binomial expansion terms.
  const long double p1 = e2, p2 = p1 * e2, p3 = p2 * e2, p4 = p3 * e2, p5 = p4 * e2, p6 = p5 * e2, p7 = p6 * e2,
                    p8 = p7 * e2;
  MeridianArcCoefficients c;
  // Each later coefficient starts one power of e² higher than the one before, so the terms shrink
  // quickly. For e² = 0, A is 1 and the others are 0, which leaves the plain circle arc, factor
  // times phi.
  c.A = 1.0L + 3.0L / 4 * p1 + 45.0L / 64 * p2 + 175.0L / 256 * p3 + 11025.0L / 16384 * p4 +
        43659.0L / 65536 * p5 + 693693.0L / 1048576 * p6 + 2760615.0L / 4194304 * p7 +
        703956825.0L / 1073741824 * p8;
  c.B = 3.0L / 4 * p1 + 15.0L / 16 * p2 + 525.0L / 512 * p3 + 2205.0L / 2048 * p4 + 72765.0L / 65536 * p5 +
        297297.0L / 262144 * p6 + 19324305.0L / 16777216 * p7 + 78217425.0L / 67108864 * p8;
  c.C = 15.0L / 64 * p2 + 105.0L / 256 * p3 + 2205.0L / 4096 * p4 + 10395.0L / 16384 * p5 +
        1486485.0L / 2097152 * p6 + 6441435.0L / 8388608 * p7 + 109504395.0L / 134217728 * p8;
  c.D = 35.0L / 512 * p3 + 315.0L / 2048 * p4 + 31185.0L / 131072 * p5 + 165165.0L / 524288 * p6 +
        6441435.0L / 16777216 * p7 + 29864835.0L / 67108864 * p8;
  c.E = 315.0L / 16384 * p4 + 3465.0L / 65536 * p5 + 99099.0L / 1048576 * p6 + 585585.0L / 4194304 * p7 +
        49774725.0L / 268435456 * p8;
  c.F = 693.0L / 131072 * p5 + 9009.0L / 524288 * p6 + 585585.0L / 16777216 * p7 + 3828825.0L / 67108864 * p8;
  c.G = 3003.0L / 2097152 * p6 + 45045.0L / 8388608 * p7 + 1640925.0L / 134217728 * p8;
  c.H = 6435.0L / 16777216 * p7 + 109395.0L / 67108864 * p8;
  c.I = 109395.0L / 1073741824 * p8;
  return c;
}

// phi is in radians and factor is a(1 - e²), which sets the unit of the result. The sum is odd in
// phi: 0 at the equator, negative to the south.
long double MeridianArcLength(long double phi, long double factor, const MeridianArcCoefficients& c) {
  return factor * (c.A * phi - c.B / 2 * std::sin(2 * phi) + c.C / 4 * std::sin(4 * phi) -
                   c.D / 6 * std::sin(6 * phi) + c.E / 8 * std::sin(8 * phi) - c.F / 10 * std::sin(10 * phi) +
                   c.G / 12 * std::sin(12 * phi) - c.H / 14 * std::sin(14 * phi) + c.I / 16 * std::sin(16 * phi));
}

}  // namespace varnel::runtime
