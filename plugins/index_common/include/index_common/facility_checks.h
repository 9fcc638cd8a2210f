#pragma once
// The facility loop of the whole-file checks: plane coordinates converted to latitude
// and longitude where the datum allows, the completeness of each 施設情報 group and the
// position against the job's boundary box. The INDEX_C and INDEX_D plug-ins differ only
// in the rules and codes below.
#include <string_view>

#include "index_common/check_files.h"
#include "index_common/gathered.h"

namespace varnel::runtime {
class CallContext;
}

namespace varnel::indexfile {

// A 施設コード "0" (no facility) with a value other than the "none" one.
inline constexpr int kNoFacilityName = 540;
inline constexpr int kNoFacilityDatum = 541;
inline constexpr int kNoFacilityPlaneZone = 542;
inline constexpr int kNoFacilityPlaneX = 543;
inline constexpr int kNoFacilityPlaneY = 544;

enum class Completeness {
  Either,         // up to R0403: a position by either part, each part whole or absent
  PlaneRequired,  // from R0403: identity and plane coordinates both whole
};

struct FacilityRules {
  bool planeAloneDecides = false;   // plane flag without looking at 緯度経度
  bool convertDatum03 = false;      // "03" is converted besides "01" and "02"
  int outOfJapanCode = 0;           // after a conversion; 0: no range test
  bool noFacilityValues = false;    // 施設コード "0" requires the "none" values
  Completeness completeness = Completeness::Either;
  int incompleteCode = 0;
  int latitudePlaneCode = 0, latitudeCode = 0;
  int longitudePlaneCode = 0, longitudeCode = 0;
};

// A 施設コード: from the shipped code list when there is one, else from the built-in list.
bool IsListedFacilityCode(const std::filesystem::path& checkFiles, std::string_view v);

bool IsFacilityInfoComplete(const runtime::Facility& f);    // Completeness::Either
bool IsFacilityRecordComplete(const runtime::Facility& f);  // Completeness::PlaneRequired

// One loop over the gathered facilities; rows at the context's element index.
// A facility whose plane coordinates are not numbers is not converted and its position
// counts as not checkable.
void RunFacilityChecks(runtime::CallContext& ctx, IndexGathered& g, const FacilityRules& rules);

}  // namespace varnel::indexfile
