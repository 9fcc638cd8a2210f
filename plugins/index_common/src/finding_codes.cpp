#include "index_common/finding_codes.h"

#include "index_common/check_files.h"
#include "index_common/facility_checks.h"

namespace varnel::indexfile {
namespace {

// The codes by the names the checks raise them by.
constexpr runtime::FileCodes kCodes[] = {
    {"INDEX_C.XML",
     {kWorkFieldNotice, kWorkKindNotice, kWorkTypeNotice, kMethodNotice, kAddressCodeNotice, kOrdererCodeNotice}},
    {"INDEX_D.XML",
     {kNoFacilityName, kNoFacilityDatum, kNoFacilityPlaneZone, kNoFacilityPlaneX, kNoFacilityPlaneY,
      kAddressCodeNotice, kOrdererCodeNotice, kBusinessFieldNotice, kKeywordNotice, kRouteCodeNotice}},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::indexfile
