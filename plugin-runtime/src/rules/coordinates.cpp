/*
 * Turns degree-minute-second texts into decimal degrees and tests whether two bounding boxes meet.
 * The text comparison first completes or converts the sides its mode names, then parses all eight
 * and hands them to the numeric test. Sides run west, east, north, south throughout. A text that
 * is not a number ends in an exception, not in a false result.
 */
#include "runtime/coordinates.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/char_kinds.h"

namespace varnel::runtime {
namespace {

double PartValue(const std::string& part) {
  // An absent part counts as 0, so degrees and minutes without seconds still convert; a blank part
  // is not empty and throws.
  if (part.empty()) return 0;
  double v = 0;
  if (!ParseReal(part, &v)) throw std::runtime_error("'" + part + "' は有効な浮動小数点値ではありません。");
  return v;
}

// The blank makes ParseReal refuse an empty coordinate, where PartValue alone would take it as 0.
double ToReal(const std::string& text) { return PartValue(text.empty() ? std::string(" ") : text); }

// A single given side stands for both, which makes the box a point or a line in that direction.
// With neither given, both keep kNotGiven.
void FillPair(std::string& a, std::string& b) {
  if (a == kNotGiven) a = b;
  if (b == kNotGiven) b = a;
}

}  // namespace

std::string FormatDegrees(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.8f", value);
  return buf;
}

bool SplitDms(std::string_view text, std::string* degrees, std::string* minutes, std::string* seconds) {
  if (text.empty() || text == kNotGiven) return false;
  std::size_t degreeChars = 0;
  if (text.find('-') == std::string_view::npos) {
    // Without a hyphen the last four characters are minutes and seconds, and the length alone sets
    // the degrees: "1394530" gives 139, 45 and 30.
    if (text.size() == 6) degreeChars = 2;
    else if (text.size() == 7) degreeChars = 3;
    else if (text.size() == 8) degreeChars = 4;
    else return false;
  } else {
    if (text.size() == 7) degreeChars = 4;
    else if (text.size() == 6) degreeChars = 3;
    else return false;
  }
  std::string d(text.substr(0, degreeChars)), m, s;
  std::string_view rest = text.substr(degreeChars);
  if (rest.size() >= 2) {
    m = std::string(rest.substr(0, 2));
    rest = rest.substr(2);
    if (rest.size() >= 2) s = std::string(rest.substr(0, 2));
  }
  if (degrees) *degrees = d;
  if (minutes) *minutes = m;
  if (seconds) *seconds = s;
  return true;
}

std::string DmsToDegrees(std::string_view text) {
  if (text.empty() || text == kNotGiven) return {};
  std::string d, m, s;
  // A text of another length passes through as it is, so "35.5" stays "35.5". "1394530" becomes
  // 139 + 45/60 + 30/3600 = "139.75833333".
  if (!SplitDms(text, &d, &m, &s)) return std::string(text);
  return FormatDegrees(PartValue(d) + PartValue(m) / 60.0 + PartValue(s) / 3600.0);
}

std::string DmsPartsToDegrees(std::string_view degrees, std::string_view minutes, std::string_view seconds) {
  // Unlike DmsToDegrees, one empty part empties the whole result.
  if (degrees.empty() || minutes.empty() || seconds.empty()) return {};
  return FormatDegrees(PartValue(std::string(degrees)) + PartValue(std::string(minutes)) / 60.0 +
                       PartValue(std::string(seconds)) / 3600.0);
}

bool CompareBoundingBoxes(double w1, double e1, double n1, double s1, double w2, double e2, double n2, double s2) {
  constexpr double kZero = 1e-10, kSame = 1e-5;
  const double wd1 = e1 - w1, ht1 = n1 - s1, wd2 = e2 - w2, ht2 = n2 - s2;
  // A first box without extent is tested as a point, edges of the second box included; the strict
  // test at the end would refuse a point on an edge.
  if (std::fabs(wd1) < kZero && std::fabs(ht1) < kZero) {
    if (std::fabs(wd2) < kZero && std::fabs(ht2) < kZero && std::fabs(w1 - w2) < kSame &&
        std::fabs(e1 - e2) < kSame && std::fabs(n1 - n2) < kSame && std::fabs(s1 - s2) < kSame)
      return true;
    if (w2 <= e1 && e1 <= e2 && s2 <= n1 && n1 <= n2) return true;
    // A second box that is a vertical or horizontal line is met within kSame across it, but
    // exactly along it.
    if (std::fabs(wd2) < kZero) return std::fabs(w1 - w2) < kSame && s2 <= n1 && n1 <= n2;
    return std::fabs(ht2) < kZero && std::fabs(n1 - n2) < kSame && w2 <= e1 && e1 <= e2;
  }
  // Boxes overlap when their centres lie closer than half the summed extents on both axes.
  // Touching is not enough: 0 to 2 and 2 to 4 have centres 2 apart and a limit of 2.
  const double cx1 = w1 + wd1 / 2, cy1 = s1 + ht1 / 2, cx2 = w2 + wd2 / 2, cy2 = s2 + ht2 / 2;
  return std::fabs(cx1 - cx2) < (wd1 + wd2) / 2 && std::fabs(cy1 - cy2) < (ht1 + ht2) / 2;
}

bool CompareBoundingBoxTexts(std::string w1, std::string e1, std::string n1, std::string s1, std::string w2,
                             std::string e2, std::string n2, std::string s2, int mode) {
  switch (mode) {
    case 0:
      FillPair(w1, e1), FillPair(n1, s1);
      break;
    case 1: {
      const auto convert = [](std::string& a, std::string& b) {
        a = DmsToDegrees(a == kNotGiven ? b : a);
        // When b is absent it takes the already converted a. The second conversion leaves that
        // unchanged, as eight decimals make it longer than any text SplitDms accepts.
        b = DmsToDegrees(b == kNotGiven ? a : b);
      };
      convert(w2, e2), convert(n2, s2);
      break;
    }
    case 2:
      FillPair(w2, e2), FillPair(n2, s2);
      break;
    case 3:
      FillPair(w1, e1), FillPair(n1, s1), FillPair(w2, e2), FillPair(n2, s2);
      break;
    default:
      return false;
  }
  return CompareBoundingBoxes(ToReal(w1), ToReal(e1), ToReal(n1), ToReal(s1), ToReal(w2), ToReal(e2), ToReal(n2),
                              ToReal(s2));
}

}  // namespace varnel::runtime
