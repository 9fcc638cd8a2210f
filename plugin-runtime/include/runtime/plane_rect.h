#pragma once
// Japan plane rectangular coordinates (zones 1-19, GRS80, scale 0.9999 on the central
// meridian) to latitude and longitude by the inverse Gauss-Krüger projection.
// Stateless; safe from any thread.
#include <optional>
#include <string>
#include <string_view>

namespace varnel::runtime {

// Coefficients A to I of (1 - e² sin²φ)^(-3/2) = A - B cos 2φ + C cos 4φ - ... + I cos 16φ,
// each carried to its e¹⁶ term.
struct MeridianArcCoefficients {
  long double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, I = 0;
};
MeridianArcCoefficients MeridianArcCoefficientsFor(long double e2);

// Arc length in metres from the equator to latitude phi (radians); factor = a (1 - e²).
long double MeridianArcLength(long double phi, long double factor, const MeridianArcCoefficients& c);

// Origin of a zone in radians. The text is read as a decimal number; 1 to 19 ("01" is 1)
// give the zone's origin, any other number (0, 0). False, with (0, 0), when the text is
// not a number.
bool GetZoneOrigin(std::string_view zone, double& phi0, double& lambda0);

// (|degrees| + minutes/60 + seconds/3600) in radians, negated when degrees < 0.
double DmsToRad(double degrees, double minutes, double seconds);

// Compact DMS text: at least three digits of degrees, two of minutes, two of whole
// seconds, "-" in front when negative (-35°30' gives "-0353000"). Empty for an angle
// that is not finite or too large to write.
std::string RadToDmsText(double radians);

struct GeoRadians {
  double latitude = 0;
  double longitude = 0;
};
// The conversion itself, in radians. X is the northing, Y the easting, in metres.
// Nullopt when a text is not a number, an input is not finite, or the result is not.
std::optional<GeoRadians> PlaneRectToRadians(std::string_view zone, std::string_view x, std::string_view y);

// The conversion with DMS texts out. False, with both outputs untouched, when a text is
// not a number (an empty one included) or the result cannot be written.
bool PlaneRectToGeo(std::string_view zone, std::string_view x, std::string_view y, std::string& latitude,
                    std::string& longitude);

}  // namespace varnel::runtime
