/*
 * Turns plane rectangular coordinates of a zone into latitude and longitude. The x value becomes a
 * meridian arc, FootpointLatitude inverts that arc to the latitude on the central meridian, and a
 * series in y then moves the point off that meridian. PlaneRectToGeo wraps the result in radians
 * as degree-minute-second text.
 */
#include <cmath>

#include "grs80.h"
#include "runtime/char_kinds.h"
#include "runtime/plane_rect.h"

namespace varnel::runtime {

namespace {
constexpr int kMaxFootpointSteps = 101;
constexpr long double kFootpointTolerance = 1e-14L;

// Latitude whose meridian arc is m, by Halley's iteration from phi0.
long double FootpointLatitude(long double m, long double phi0, const geo::Ellipsoid& g,
                              const MeridianArcCoefficients& c) {
  // The caller starts from the zone's origin latitude. With x = 0 the difference is already 0, so
  // the first step settles on phi0 itself.
  long double phi = phi0;
  for (int step = 0; step < kMaxFootpointSteps; ++step) {
    const long double s = std::sin(phi);
    const long double w = std::sqrt(1 - g.e2 * s * s);
    const long double diff = MeridianArcLength(phi, g.arcFactor, c) - m;
    // Halley's step, with the first and second derivatives of the arc folded in. Near the solution
    // the denominator is negative, so an arc that is too long lowers phi.
    const long double next =
        phi + 2 * diff * w * w * w / (3 * g.e2 * diff * s * std::cos(phi) * w - 2 * g.arcFactor);
    const bool settled = std::fabs(next - phi) < kFootpointTolerance;
    phi = next;
    // A NaN never compares as settled, so without the second test it would run through all the
    // remaining steps. The caller turns a non-finite result down.
    if (settled || !std::isfinite(phi)) break;
  }
  return phi;
}
}  // namespace

std::optional<GeoRadians> PlaneRectToRadians(std::string_view zone, std::string_view xText, std::string_view yText) {
  double phi0 = 0, lambda0 = 0;
  if (!GetZoneOrigin(zone, phi0, lambda0)) return std::nullopt;
  double x = 0, yIn = 0;
  if (!ParseReal(xText, &x) || !ParseReal(yText, &yIn)) return std::nullopt;

  const geo::Ellipsoid g = geo::Grs80();
  const MeridianArcCoefficients c = MeridianArcCoefficientsFor(g.e2);
  const long double s0 = MeridianArcLength(phi0, g.arcFactor, c);
  // x is measured from the zone's origin on a grid scaled by 0.9999, whereas the arc runs from the
  // equator at true length. An x of 9999 thus adds 10000 to the origin's arc s0.
  const long double m = x / geo::kCentralScale + s0;
  const long double phi1 = FootpointLatitude(m, phi0, g, c);

  const long double y = yIn / geo::kCentralScale;
  const long double t = std::tan(phi1), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const long double cos1 = std::cos(phi1);
  const long double eta2 = g.ep2 * cos1 * cos1, eta4 = eta2 * eta2;
  // Radius of curvature in the prime vertical at the footpoint; the series below run in powers of
  // y / n.
  const long double n = g.c / std::sqrt(1 + eta2);
  const long double y2 = y * y, y3 = y2 * y, y4 = y2 * y2, y5 = y4 * y, y6 = y4 * y2, y7 = y6 * y, y8 = y4 * y4;
  const long double n2 = n * n, n3 = n2 * n, n4 = n2 * n2, n5 = n4 * n, n6 = n4 * n2, n7 = n6 * n, n8 = n4 * n4;

  // Only even powers of y occur here and only odd ones in the longitude, so the sign of y changes
  // the side of the central meridian but not the latitude. For y = 0 the results are phi1 and
  // lambda0.
  const long double latitude =
      phi1 + t * (-(1 + eta2) * y2 / (2 * n2) +
                  (5 + 3 * t2 + 6 * eta2 - 6 * t2 * eta2 - 3 * eta4 - 9 * t2 * eta4) * y4 / (24 * n4) -
                  (61 + 90 * t2 + 45 * t4 + 107 * eta2 - 162 * t2 * eta2 - 45 * t4 * eta2) * y6 / (720 * n6) +
                  (1385 + 3633 * t2 + 4095 * t4 + 1575 * t6) * y8 / (40320 * n8));
  const long double longitude = lambda0 + y / (n * cos1) - (1 + 2 * t2 + eta2) * y3 / (6 * n3 * cos1) +
                                (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * t2 * eta2) * y5 / (120 * n5 * cos1) -
                                (61 + 662 * t2 + 1320 * t4 + 720 * t6) * y7 / (5040 * n7 * cos1);

  const GeoRadians result{static_cast<double>(latitude), static_cast<double>(longitude)};
  // Tested after narrowing, so a value too large for double is refused as well.
  if (!std::isfinite(result.latitude) || !std::isfinite(result.longitude)) return std::nullopt;
  return result;
}

bool PlaneRectToGeo(std::string_view zone, std::string_view x, std::string_view y, std::string& latitude,
                    std::string& longitude) {
  const auto geo = PlaneRectToRadians(zone, x, y);
  if (!geo) return false;
  // Both texts are made before either output is assigned, so a failure leaves the caller's strings
  // untouched.
  std::string lat = RadToDmsText(geo->latitude);
  std::string lon = RadToDmsText(geo->longitude);
  if (lat.empty() || lon.empty()) return false;
  latitude = std::move(lat);
  longitude = std::move(lon);
  return true;
}

}  // namespace varnel::runtime
