/*
 * Collects the codes the INDEX_D, report and open-report checkers raise into one constant table,
 * grouped by the XML file a code belongs to, and hands that table out. The numbers come from the
 * checkers' headers, so renumbering a constant there changes the table too, while a newly added
 * constant has to be entered here by hand.
 */
#include "design/finding_codes.h"

#include "design/index_d_checker.h"
#include "design/open_report_checker.h"
#include "design/report_checker.h"

namespace varnel::design {
namespace {

// The file path is part of the key, because numbers repeat between files: 100 is a folder finding
// in INDEX_D.XML and a file-name finding in both REPORT.XML and OPENREP.XML. REPORT.XML has two
// rows so that code 150 can carry the edition "R0603" without tying codes 100 to 140 to it.
constexpr runtime::FileCodes kCodes[] = {
    // The codes by the names the checkers raise them by.
    {kIndexDXml,
     {kIndexDReportFolder, kIndexDReportOrgFolder, kIndexDRegisterFolder, kIndexDRegisterOrgFolder,
      kIndexDRegisterOrgJapaneseNameMissing, kIndexDRegisterOrgFolderMissing, kIndexDDrawingFolder,
      kIndexDPhotoFolder, kIndexDSurveyFolder, kIndexDBoringFolder, kIndexDOpenRepFolder, kIndexDCorvFolder,
      kIndexDBimcimFolder, kIndexDAddressCode, kIndexDRiverRouteCode, kIndexDOrdererOfficeCode,
      kIndexDBusinessFieldCode, kIndexDOrdererOfficeCodeListed, kIndexDKeyword, kIndexDDate,
      kIndexDContractorCodeMissing, kIndexDMainWork, kIndexDTecrisNumberMissing, kIndexDStation, kIndexDGuideline,
      kIndexDGeodeticSystem, kIndexDGeodeticSystemListed, kIndexDFacilityGeodeticSystem, kIndexDRoadOldNew,
      kIndexDRiverCode, kIndexDBankLine, kIndexDBankLineMissing, kIndexDEndBeforeStart, kIndexDBoundaryForm,
      kIndexDBoundaryRange, kIndexDEastOfWest, kIndexDSouthOfNorth, kIndexDFacilityCode, kIndexDFacilityDms,
      kIndexDFacilityRange, kIndexDFacilityPlaneZone, kIndexDFacilityIncomplete, kIndexDFacilityLatitudeOutside,
      kIndexDFacilityLongitudeOutside, kIndexDFacilityPlaneXOutside, kIndexDFacilityPlaneYOutside,
      kIndexDAddressNotMatched, kIndexDAddressOutsideArea, kIndexDPlaneOutOfJapan, kIndexDCorvTarget,
      kIndexDBimcimTarget, kIndexDCorvNotEmpty, kIndexDBimcimNotEmpty, kIndexDTecrisVersion}},
    {kReportXml,
     {kReportNameForm, kReportNameRepeated, kReportFileMissing, kReportOrgFileMissing, kReportOrgNumberMismatch}},
    {kReportXml, {kReportZeroOrgSoftware}, "R0603"},
    {kOpenRepXml, {kOpenRepNameForm, kOpenRepNameRepeated, kOpenRepFileMissing}},
};

}  // namespace

// The array has static storage duration, so the result may refer to it after the call returns.
runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::design
