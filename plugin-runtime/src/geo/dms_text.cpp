#include <cmath>
#include <cstdio>

#include "grs80.h"
#include "runtime/plane_rect.h"

namespace varnel::runtime {

std::string RadToDmsText(double radians) {
  const long double d = radians * 180.0L / geo::kPi;
  // Beyond this the whole degrees no longer fit the integer they are written from.
  if (!std::isfinite(d) || std::fabs(d) >= 2147483000.0L) return {};
  const bool negative = d < 0;
  const long double v = std::fabs(d) + 1e-11L;
  long long deg = static_cast<long long>(v);
  const long double minutesFull = (v - deg) * 60;
  long long min = static_cast<long long>(minutesFull);
  long double sec = (minutesFull - min) * 60;
  if (std::nearbyint(sec) >= 60) {  // ties to even, as the carry rule rounds
    sec = 0;
    ++min;
  }
  if (min >= 60) {
    min -= 60;
    ++deg;
  }
  const long long wholeSec = std::llround(sec);  // the "00" format rounds halves away from zero
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%03lld%02lld%02lld", negative ? "-" : "", deg, min, wholeSec);
  return buffer;
}

}  // namespace varnel::runtime
