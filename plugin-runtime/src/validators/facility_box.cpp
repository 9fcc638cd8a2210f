/*
 * Tests whether a facility lies inside the job's boundary, and compares that boundary with the
 * municipality's area. The edges are taken from the saved index values, filtered by IsTestable and
 * compared by CompareBoundingBoxTexts. The result is 1 for passed or not checkable and 0 for a
 * failed comparison, so missing data raises no finding here.
 */
#include <exception>
#include <string>

#include "runtime/coordinates.h"
#include "runtime/index_validators.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"

namespace varnel::runtime {

namespace {
// Empty and kNotGiven mean the same to the tests below, which then have to look for one marker
// only.
std::string OrNotGiven(const std::string& edge) { return edge.empty() ? std::string(kNotGiven) : edge; }

struct Edges {
  std::string west, east, north, south;
};

Edges SavedEdges(const IndexSavedValues& saved) {
  return {OrNotGiven(saved.west), OrNotGiven(saved.east), OrNotGiven(saved.north), OrNotGiven(saved.south)};
}

// One usable edge in each direction is enough; west and east without north or south is not.
bool IsTestable(const Edges& e) {
  return (IsBoundaryValueSet(e.west) || IsBoundaryValueSet(e.east)) &&
         (IsBoundaryValueSet(e.north) || IsBoundaryValueSet(e.south));
}

// A position or edge that is not a number cannot be compared: the test counts as not
// checkable instead of ending the call.
int CompareOrPass(const std::string& w1, const std::string& e1, const std::string& n1, const std::string& s1,
                  const Edges& box, int mode) {
  try {
    return CompareBoundingBoxTexts(w1, e1, n1, s1, box.west, box.east, box.north, box.south, mode) ? 1 : 0;
  } catch (const std::exception&) {
    return 1;
  }
}

// Null when the index is past the list. The pointer reaches into saved and lasts only as long as
// its facility list does.
const Facility* CurrentFacility(const IndexSavedValues& saved) {
  return saved.currentFacility < saved.facilities.size() ? &saved.facilities[saved.currentFacility] : nullptr;
}

constexpr int kFillBothBoxes = 3;
}  // namespace

int IsFacilityLatitudeInBoundary(const IndexSavedValues& saved) {
  const Facility* facility = CurrentFacility(saved);
  if (facility == nullptr || facility->idoKeido.Ido.empty()) return 1;
  const Edges box = SavedEdges(saved);
  if (!IsTestable(box)) return 1;
  // The point borrows a west-east edge, so only its latitude is really tested.
  const std::string& x = box.west == kNotGiven ? box.east : box.west;
  const std::string& ido = facility->idoKeido.Ido;
  // The point goes in as a box without extent: the borrowed x is both west and east, the latitude
  // both north and south.
  return CompareOrPass(x, x, ido, ido, box, kFillBothBoxes);
}

int IsFacilityLongitudeInBoundary(const IndexSavedValues& saved) {
  const Facility* facility = CurrentFacility(saved);
  if (facility == nullptr || facility->idoKeido.Keido.empty()) return 1;
  const Edges box = SavedEdges(saved);
  if (!IsTestable(box)) return 1;
  // The mirror of the latitude test: a north-south edge is borrowed so that the longitude decides.
  const std::string& y = box.north == kNotGiven ? box.south : box.north;
  const std::string& keido = facility->idoKeido.Keido;
  return CompareOrPass(keido, keido, y, y, box, kFillBothBoxes);
}

int IsBoundaryInAddressArea(const IndexSavedValues& saved, std::string_view code) {
  // Older editions and the code "99999" are exempt from the area test.
  if (shared::EditionBefore(saved.editionTag, "R0203") || code == "99999") return 1;
  const MunicipalityRecord& m = saved.municipality;
  // The municipality needs its four edges, whereas the job's box may lack one in each direction.
  if (m.west.empty() || m.east.empty() || m.north.empty() || m.south.empty()) return 1;
  const Edges job = SavedEdges(saved);
  if (!IsTestable(job)) return 1;
  constexpr int kFillFirstBox = 0;
  // The job's box goes first and the municipality's second; the fill mode belongs to that order.
  return CompareOrPass(job.west, job.east, job.north, job.south, {m.west, m.east, m.north, m.south},
                       kFillFirstBox);
}

}  // namespace varnel::runtime
