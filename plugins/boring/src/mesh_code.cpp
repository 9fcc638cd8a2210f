/*
 * Tells whether three mesh code parts fit a longitude and latitude given in degrees, minutes and
 * seconds. The position becomes plain seconds and is divided in three steps into ever smaller
 * cells, the remainder of one step feeding the next. A position exactly on a west or south cell
 * edge may also carry the third part of the neighbour beyond that edge, and the coarser parts are
 * then moved back to match.
 */
#include <cmath>
#include <string>

#include "boring/bed_log.h"
#include "boring/family.h"

namespace varnel::boring {
namespace {

// Seconds of a position; -1 when a part does not convert.
double Seconds(std::string_view degrees, std::string_view minutes, std::string_view seconds) {
  int d = 0, m = 0;
  double s = 0;
  if (!IntValue(degrees, &d) || !IntValue(minutes, &m) || !RealValue(seconds, &s)) return -1;
  return d * 3600.0 + m * 60.0 + s;
}

std::string Text(long long v) { return std::to_string(v); }
// Pads to two digits and drops higher ones: 5 gives "05", 139 gives "39".
std::string LastTwo(long long v) {
  const std::string t = "0" + Text(v);
  return t.substr(t.size() - 2);
}
char At(const std::string& s, std::size_t i) { return i < s.size() ? s[i] : '\0'; }

}  // namespace

bool CheckMeshCode(const MeshPosition& position, std::string_view code1, std::string_view code2,
                   std::string_view code3) {
  const double lambda = Seconds(position.lonD, position.lonM, position.lonS);
  const double phi = Seconds(position.latD, position.latM, position.latS);
  long long u = static_cast<long long>(std::trunc((lambda - 360000) / 3600));
  long long p = static_cast<long long>(std::trunc(phi / 2400));
  const double lambda1 = lambda - 3600.0 * u - 360000, phi1 = phi - 2400.0 * p;
  long long v = static_cast<long long>(std::trunc(lambda1 / 450));
  long long q = static_cast<long long>(std::trunc(phi1 / 300));
  const double lambda2 = lambda1 - 450.0 * v, phi2 = phi1 - 300.0 * q;
  const long long w = static_cast<long long>(std::trunc(lambda2 / 45));
  const long long r = static_cast<long long>(std::trunc(phi2 / 30));
  const bool westEdge = lambda2 / 45 - std::trunc(lambda2 / 45) == 0;
  const bool southEdge = phi2 / 30 - std::trunc(phi2 / 30) == 0;
  // Stepping back from cell 0 lands on cell 9 of the next coarser cell.
  const long long w1 = w == 0 ? 9 : w - 1, r1 = r == 0 ? 9 : r - 1;

  const std::string c0 = Text(r) + Text(w);
  std::string taken;
  const std::string candidates[] = {c0, westEdge ? Text(r) + Text(w1) : "", southEdge ? Text(r1) + Text(w) : "",
                                    westEdge && southEdge ? Text(r1) + Text(w1) : ""};
  // Candidates that do not apply are empty and skipped, so an empty code3 never matches.
  for (const auto& c : candidates)
    if (!c.empty() && c == code3) {
      taken = c;
      break;
    }
  if (taken.empty()) return false;

  // A 9 taken where c0 has none means the western neighbour lies in the previous v cell. Longitude
  // 139°45'00" gives u 39, v 6, w 0 on an edge; a third part ending in 9 makes v 5. Had v been 0,
  // it would wrap to 7 and u would drop by one.
  if (westEdge && At(taken, 1) == '9' && At(c0, 1) != '9' && --v == -1) {
    v = 7;
    --u;
  }
  if (southEdge && At(taken, 0) == '9' && At(c0, 0) != '9' && --q == -1) {
    q = 7;
    --p;
  }
  return code1 == LastTwo(p) + LastTwo(u) && code2 == Text(q) + Text(v);
}

}  // namespace varnel::boring
