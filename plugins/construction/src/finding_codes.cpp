/*
 * Builds a fixed table that lists the finding codes of the construction checkers by the XML file
 * they are raised for. The code values come from the checkers' headers, so a number is defined
 * there and only named here. FindingCodes hands the table out as a whole; no code is worked out at
 * run time. Nothing ties the table to the places that raise the codes, so a constant added to a
 * checker's header must be entered here by hand.
 */
#include "construction/finding_codes.h"

#include "construction/index_c_checker.h"
#include "construction/meet_checker.h"
#include "construction/othrs_checker.h"
#include "construction/plan_checker.h"

namespace varnel::construction {
namespace {

// A file may have more than one row. The rows without a third member give no edition; the others
// name theirs, joined by a slash. So the codes on 工事帳票種類 stand in a second MEET.XML row for H2209
// and H3103, apart from the general MEET.XML codes.
constexpr runtime::FileCodes kCodes[] = {
    // The codes by the names the checkers raise them by.
    {kIndexCXml,
     {kIndexCDrawingsFolder, kIndexCSpecOrgFolder, kIndexCMeetFolder, kIndexCMeetOrgFolder, kIndexCPlanFolder,
      kIndexCPlanOrgFolder, kIndexCDrawingfFolder, kIndexCPhotoFolder, kIndexCRegisterFolder, kIndexCBoringFolder,
      kIndexCOthrsFolder, kIndexCCorvFolder, kIndexCBimcimFolder, kIndexCWorkField, kIndexCWorkKind, kIndexCWorkType,
      kIndexCMethod, kIndexCAddressCode, kIndexCOrdererCode, kIndexCOrdererCodeNewer, kIndexCDate, kIndexCStation,
      kIndexCGuideline, kIndexCRegisterOrgFolder, kIndexCOthrsOrgFolder, kIndexCGeodeticSystem,
      kIndexCGeodeticSystemNewer, kIndexCRoadOldNew, kIndexCBankLine, kIndexCBankLineMissing, kIndexCEndBeforeStart,
      kIndexCBoundaryForm, kIndexCOrderYear, kIndexCBoundaryRange, kIndexCEastOfWest, kIndexCSouthOfNorth,
      kIndexCCorinsVersion, kIndexCCorinsNumberMissing, kIndexCFacilityCode, kIndexCFacilityDms, kIndexCFacilityRange,
      kIndexCFacilityPlaneZone, kIndexCFacilityIncomplete, kIndexCFacilityLatitudeOutside,
      kIndexCFacilityLongitudeOutside, kIndexCFacilityPlaneXOutside, kIndexCFacilityPlaneYOutside,
      kIndexCAddressNotMatched, kIndexCAddressOutsideArea, kIndexCPlaneOutOfJapan, kIndexCCorvTarget,
      kIndexCBimcimTarget, kIndexCCorvNotEmpty, kIndexCBimcimNotEmpty}},
    {kPlanXml,
     {kPlanFileNameForm, kPlanFileNameRepeated, kPlanFileMissing, kPlanSerialRepeated, kPlanSerialLeadingZero}},
    {kMeetXml,
     {kMeetKindValue, kMeetAddressee, kMeetFileNameForm, kMeetFileNameRepeated, kMeetFileMissing, kMeetSerialRepeated,
      kMeetDate, kMeetSerialLeadingZero, kMeetDrawingMissing, kMeetPhotoMissing}},
    {kMeetXml,
     {kMeetFormKind, kMeetReportKind, kMeetConfirmKind, kMeetWitnessKind, kMeetScheduleClass, kMeetWorksClass},
     "H2209/H3103"},
    {kOthrsXml,
     {kOthrsSubFolderForm, kOthrsSubFolderUndeclared, kOthrsFileRepeated, kOthrsFileMissing, kOthrsSerialRepeated,
      kOthrsSerialLeadingZero, kOthrsFileNameOld, kOthrsFileNameNew, kOthrsSubFolderRepeated}},
    {kOthrsXml, {kTsEntryTitle, kRtkEntryTitle, kTsFileName, kRtkFileName, kTsGuideline, kRtkGuideline}, "H2209"},
};

}  // namespace

// kCodes has static storage, so a view of it stays valid after the return.
runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::construction
