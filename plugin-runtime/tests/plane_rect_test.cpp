// Plane rectangular conversion against a PROJ-made reference table and the DMS text rules.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/plane_rect.h"

namespace varnel::runtime {
namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

struct ReferencePoint {
  std::string zone, x, y;
  double latitude = 0, longitude = 0;
  std::string latitudeDms, longitudeDms;
};

// Rows are split on white space, so a field can be neither empty nor contain a blank, and the
// extraction order is the column order. X and Y stay text because the converters take text. A file
// that cannot be opened fails here but still returns an empty list.
std::vector<ReferencePoint> ReadReference() {
  std::ifstream in(std::string(VARNEL_TEST_DIR) + "/tests/data/plane_rect_reference.tsv");
  EXPECT_TRUE(in.is_open());
  std::vector<ReferencePoint> points;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReferencePoint p;
    fields >> p.zone >> p.x >> p.y >> p.latitude >> p.longitude >> p.latitudeDms >> p.longitudeDms;
    points.push_back(p);
  }
  return points;
}

TEST(PlaneRect, MatchesReferenceInAllNineteenZones) {
  const auto points = ReadReference();
  std::set<std::string> zonesWithOrigin;
  for (const auto& p : points) {
    SCOPED_TRACE("zone " + p.zone + " X " + p.x + " Y " + p.y);
    // The comparison is on the text, so an origin row counts only when both coordinates are
    // written as exactly "0".
    if (p.x == "0" && p.y == "0") zonesWithOrigin.insert(p.zone);
    const auto geo = PlaneRectToRadians(p.zone, p.x, p.y);
    // An assertion rather than an expectation, as the next lines dereference the result.
    ASSERT_TRUE(geo.has_value());
    // 1e-9 degree of latitude is about 0.1 mm on the ground.
    EXPECT_NEAR(geo->latitude * kRadToDeg, p.latitude, 1e-9);
    EXPECT_NEAR(geo->longitude * kRadToDeg, p.longitude, 1e-9);
    std::string lat, lon;
    ASSERT_TRUE(PlaneRectToGeo(p.zone, p.x, p.y, lat, lon));
    EXPECT_EQ(lat, p.latitudeDms);
    EXPECT_EQ(lon, p.longitudeDms);
  }
  // The set drops repeats, so this asks for an origin row in 19 distinct zones. The row count
  // below only demands 95 in total, not five per zone.
  EXPECT_EQ(zonesWithOrigin.size(), 19u);
  EXPECT_GE(points.size(), 19u * 5);
}

TEST(PlaneRect, ZoneTexts) {
  std::string lat1, lon1, lat01, lon01;
  ASSERT_TRUE(PlaneRectToGeo("1", "12345.6", "-2345.6", lat1, lon1));
  ASSERT_TRUE(PlaneRectToGeo("01", "12345.6", "-2345.6", lat01, lon01));
  EXPECT_EQ(lat1, lat01);
  EXPECT_EQ(lon1, lon01);

  std::string lat, lon;
  // At X = Y = 0 the answer is the zone's origin itself, here 36°00'00" and 139°50'00", written as
  // three digits of degrees, then two each of minutes and seconds.
  ASSERT_TRUE(PlaneRectToGeo("9", "0", "0", lat, lon));
  EXPECT_EQ(lat, "0360000");
  EXPECT_EQ(lon, "1395000");
  // A zone outside 1-19 is no error: the origin (0, 0) is used.
  for (const char* zone : {"20", "0", "-3"}) {
    ASSERT_TRUE(PlaneRectToGeo(zone, "0", "0", lat, lon)) << zone;
    EXPECT_EQ(lat, "0000000");
    EXPECT_EQ(lon, "0000000");
  }
  // Starting at 1 shows that the zeros were written by the call and not left over.
  double phi0 = 1, lambda0 = 1;
  EXPECT_TRUE(GetZoneOrigin("20", phi0, lambda0));
  EXPECT_EQ(phi0, 0);
  EXPECT_EQ(lambda0, 0);
}

TEST(PlaneRect, TextsThatAreNotNumbersFailAndAssignNothing) {
  struct Case {
    const char* zone;
    const char* x;
    const char* y;
  };
  const Case cases[] = {
      {"", "0", "0"},      {"9", "", "0"},        {"9", "0", ""},       {"IX", "0", "0"},
      {"9", "12a", "0"},   {"9", "0", "1,5"},     {"9", "nan", "0"},    {"9", "0", "inf"},
      {"9", "1e999", "0"}, {"9", "0x10", "0"},
      {"9", "0", "1e300"},  // a longitude too large to write
  };
  for (const auto& c : cases) {
    // The placeholder text shows that a failed conversion touches neither output, even when only
    // one of the two values is at fault.
    std::string lat = "keep", lon = "keep";
    EXPECT_FALSE(PlaneRectToGeo(c.zone, c.x, c.y, lat, lon)) << c.zone << "|" << c.x << "|" << c.y;
    EXPECT_EQ(lat, "keep");
    EXPECT_EQ(lon, "keep");
  }
  std::string lat, lon;
  // Blanks around a number, a plus sign and an exponent are accepted: " +1.5e2 " reads as 150.
  EXPECT_TRUE(PlaneRectToGeo(" 9 ", " +1.5e2 ", "-0.25", lat, lon));
}

TEST(PlaneRect, FarOutsideZoneStillEnds) {
  // The footpoint iteration is capped: far-off values end with some answer or a failure, and
  // an answer keeps the contract (finite radians, DMS texts), a failure the outputs as they were.
  const auto isDms = [](const std::string& text) {
    // A leading minus is skipped before counting. Seven digits is the least, as degrees take three
    // or more and minutes and seconds two each.
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    return text.size() >= digits + 7 && text.find_first_not_of("0123456789", digits) == std::string::npos;
  };
  for (const auto& [x, y] : {std::pair{"9000000", "9000000"}, std::pair{"-30000000", "5000000"},
                             std::pair{"1e12", "-1e12"}}) {
    std::string lat = "keep", lon = "keep";
    if (PlaneRectToGeo("9", x, y, lat, lon)) {
      EXPECT_TRUE(isDms(lat) && isDms(lon)) << x << "|" << y << ": " << lat << " " << lon;
    } else {
      // Joining the two texts checks both outputs at once, so a change to either one fails.
      EXPECT_EQ(lat + lon, "keepkeep") << x << "|" << y;
    }
    if (const auto far = PlaneRectToRadians("9", x, y)) {
      EXPECT_TRUE(std::isfinite(far->latitude) && std::isfinite(far->longitude)) << x << "|" << y;
    }
  }
}

TEST(PlaneRect, DmsTexts) {
  struct Case {
    double deg, min, sec;
    const char* text;
  };
  const Case cases[] = {
      {35, 40, 12, "0354012"},
      {139, 45, 30, "1394530"},
      {35, 40, 59.6, "0354100"},   // seconds rounding to 60 carry into the minutes
      {35, 59, 59.7, "0360000"},   // and minutes reaching 60 into the degrees
      {-35, 30, 0, "-0353000"},
      {0, 0, 0, "0000000"},
      {5, 3, 7.2, "0050307"},
      {1234, 5, 6, "12340506"},
  };
  // Each case goes to radians and back, so 5°3'7.2" must return as 005, 03, 07 with the seconds
  // rounded and padded.
  for (const auto& c : cases) EXPECT_EQ(RadToDmsText(DmsToRad(c.deg, c.min, c.sec)), c.text) << c.text;
  EXPECT_EQ(RadToDmsText(std::nan("")), "");
  EXPECT_EQ(RadToDmsText(INFINITY), "");
  // The value is finite, but its degrees are too large to write, which gives the same empty text
  // as NaN and infinity.
  EXPECT_EQ(RadToDmsText(1e12), "");
  // The sign of the degrees covers the minutes and seconds too: -35, 30, 0 means -35.5 degrees,
  // not -34.5.
  EXPECT_DOUBLE_EQ(DmsToRad(-35, 30, 0), -DmsToRad(35, 30, 0));
}

TEST(PlaneRect, MeridianArcSeriesMatchesTheIntegral) {
  // The arc is a(1-e²) times the integral of (1 - e² sin²φ)^(-3/2); compare with Simpson's rule.
  const long double f = 1 / 298.257222101L;
  const long double e2 = f * (2 - f);
  const long double factor = 6378137.0L * (1 - e2);
  const auto coefficients = MeridianArcCoefficientsFor(e2);
  for (const long double phi : {0.0L, 0.35L, 0.7853981633974483L, 1.2L}) {
    // Simpson's rule needs an even number of steps.
    const int steps = 20000;
    const long double h = phi / steps;
    long double sum = 0;
    for (int i = 0; i <= steps; ++i) {
      const long double s = std::sin(i * h);
      const long double v = std::pow(1 - e2 * s * s, -1.5L);
      // The weights run 1, 4, 2, 4, ..., 4, 1: the two ends count once, odd points four times and
      // even inner points twice. The sum is then scaled by h / 3.
      sum += (i == 0 || i == steps) ? v : (i % 2 ? 4 * v : 2 * v);
    }
    const long double integral = phi == 0 ? 0 : factor * sum * h / 3;
    // The arc is in metres, so the series may differ from the integral by a micrometre at most.
    EXPECT_NEAR(static_cast<double>(MeridianArcLength(phi, factor, coefficients)), static_cast<double>(integral), 1e-6)
        << static_cast<double>(phi);
  }
}

}  // namespace
}  // namespace varnel::runtime
