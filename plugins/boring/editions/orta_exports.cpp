// OrtaA and OrtaB: the same eleven exports, each over the traits of the plug-in's
// edition (VARNEL_BORING_TRAITS, set per plug-in by the build).
#include "boring/bed_log.h"
#include "boring/boring_xml.h"
#include "boring/corepic.h"
#include "boring/data_sheet.h"
#include "boring/grndtst.h"
#include "boring/othrfls.h"
#include "boring/stlist.h"
#include "boring/traits.h"
#include "shared/plugin_abi.h"

using namespace varnel::boring;

extern "C" {

// Inside extern "C" the exported names are not mangled, so a host can look them up exactly as
// written; renaming one breaks that lookup.
VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

// Every parse and check export below hands the call on unchanged, adds the edition's traits and
// returns the result as it is. A difference between the editions therefore belongs in the traits
// or in the function called, not here.
VARNEL_EXPORT int32_t MSXMLParsingBoring(VarnelCall* call) { return ParseBoring(call, VARNEL_BORING_TRAITS); }
VARNEL_EXPORT int32_t MSXMLParsingBoringGrndtst(VarnelCall* call) { return ParseGrndtst(call, VARNEL_BORING_TRAITS); }
VARNEL_EXPORT int32_t MSXMLParsingBoringCorepic(VarnelCall* call) { return ParseCorepic(call, VARNEL_BORING_TRAITS); }
VARNEL_EXPORT int32_t MSXMLParsingBoringOthrfls(VarnelCall* call) { return ParseOthrfls(call, VARNEL_BORING_TRAITS); }
// Nothing here ties the file check to the parse export of the same data: they are separate calls,
// and their order is up to the caller.
VARNEL_EXPORT int32_t FileExistsCheckBoring(VarnelCall* call) { return CheckBoringFilesExist(call, VARNEL_BORING_TRAITS); }
VARNEL_EXPORT int32_t FileExistsCheckBoringGrndtst(VarnelCall* call) {
  return CheckGrndtstFilesExist(call, VARNEL_BORING_TRAITS);
}
VARNEL_EXPORT int32_t FileExistsCheckBoringCorepic(VarnelCall* call) {
  return CheckCorepicFilesExist(call, VARNEL_BORING_TRAITS);
}
VARNEL_EXPORT int32_t FileExistsCheckBoringOthrfls(VarnelCall* call) {
  return CheckOthrflsFilesExist(call, VARNEL_BORING_TRAITS);
}

VARNEL_EXPORT int32_t MSXMLParsingBoringStlist(VarnelCall* call) { return ParseStlists(call, VARNEL_BORING_TRAITS); }
VARNEL_EXPORT int32_t MSXMLParsingDataSheet(VarnelCall* call) { return ParseDataSheets(call, VARNEL_BORING_TRAITS); }
VARNEL_EXPORT int32_t MSXMLParsingBed(VarnelCall* call) { return ParseBedLogs(call, VARNEL_BORING_TRAITS); }

}  // extern "C"
