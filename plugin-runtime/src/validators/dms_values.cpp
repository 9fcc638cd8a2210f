/*
 * Checks coordinates written as packed degrees, minutes and seconds, and the order of opposite
 * edges. The strict forms judge the value itself, while the others also let kNotGiven through. The
 * shape test splits the text into parts; the Japan test compares the whole number and leaves the
 * shape to the first.
 */
#include "runtime/coordinates.h"
#include "runtime/index_validators.h"

namespace varnel::runtime {

namespace {
// Degrees, then two digits of minutes, then two of seconds. Lengths are bytes: a
// non-ASCII character can never convert, so it refuses the value either way.
bool IsDmsWithin(std::string_view value, int maxDegrees) {
  // Four bytes go to minutes and seconds, which leaves one to four for the degrees: "1393000"
  // splits into 139, 30 and 00, and "-1800000" still fits.
  if (value.size() > 8 || value.size() < 5) return false;
  const std::size_t n = value.size();
  const auto degrees = ConvertIndexInteger(value.substr(0, n - 4));
  const auto minutes = ConvertIndexInteger(value.substr(n - 4, 2));
  const auto seconds = ConvertIndexInteger(value.substr(n - 2, 2));
  if (!degrees || !minutes || !seconds) return false;
  return *degrees >= -maxDegrees && *degrees <= maxDegrees && *minutes >= 0 && *minutes <= 59 && *seconds >= 0 &&
         *seconds <= 59;
}

// The low end is outside the range and the high end inside: for longitude 1225600 is refused,
// 1225601 and 1535911 pass.
bool IsIntegerWithin(std::string_view value, std::int32_t lowExcluded, std::int32_t highIncluded) {
  const auto v = ConvertIndexInteger(value);
  return v && *v > lowExcluded && *v <= highIncluded;
}

// Packed as degrees * 10000 + minutes * 100 + seconds: 122 * 10000 + 56 * 100 + 0 = 1225600.
// Packed values sort like the angles while minutes and seconds stay below 60.
constexpr std::int32_t kJapanWest = 1225600, kJapanEast = 1535911;   // 122°56′00″, 153°59′11″
constexpr std::int32_t kJapanSouth = 202530, kJapanNorth = 453326;  // 20°25′30″, 45°33′26″
}  // namespace

bool IsLongitudeDmsStrict(std::string_view value) { return IsDmsWithin(value, 180); }
bool IsLatitudeDmsStrict(std::string_view value) { return IsDmsWithin(value, 90); }
bool IsLongitudeInJapanStrict(std::string_view value) { return IsIntegerWithin(value, kJapanWest, kJapanEast); }
bool IsLatitudeInJapanStrict(std::string_view value) { return IsIntegerWithin(value, kJapanSouth, kJapanNorth); }

bool IsLongitudeDms(std::string_view value) { return value == kNotGiven || IsLongitudeDmsStrict(value); }
bool IsLatitudeDms(std::string_view value) { return value == kNotGiven || IsLatitudeDmsStrict(value); }
bool IsLongitudeInJapan(std::string_view value) { return value == kNotGiven || IsLongitudeInJapanStrict(value); }
bool IsLatitudeInJapan(std::string_view value) { return value == kNotGiven || IsLatitudeInJapanStrict(value); }

bool IsEastOfWestBoundary(std::string_view savedWest, std::string_view value) {
  // An edge that was not given leaves nothing to compare, so it passes; one that cannot be read as
  // a number fails below.
  if (savedWest == kNotGiven || value == kNotGiven) return true;
  const auto west = ConvertIndexInteger(savedWest);
  const auto east = ConvertIndexInteger(value);
  // Equal edges pass, so an area without width is allowed.
  return west && east && *east >= *west;
}

bool IsSouthOfNorthBoundary(std::string_view savedNorth, std::string_view value) {
  if (savedNorth == kNotGiven || value == kNotGiven) return true;
  const auto north = ConvertIndexInteger(savedNorth);
  const auto south = ConvertIndexInteger(value);
  // The saved north edge has to be at or above the value: 354000 against 353000 passes, the
  // reverse fails.
  return north && south && *north >= *south;
}

}  // namespace varnel::runtime
