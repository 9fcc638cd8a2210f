/*
 * Gathers the finding codes that the checkers can raise into one constant table, grouped by the
 * XML file they belong to. A row pairs the name of a file with its codes, and FindingCodes hands
 * the whole table out; nothing is computed or changed at run time. The codes and file names come
 * from the included headers, so a code renamed there must be renamed here too, while a new code
 * stays out of the table until it is added to its file's row.
 */
#include "boring/finding_codes.h"

#include "boring/bed_edition.h"
#include "boring/boring_xml.h"
#include "boring/corepic.h"
#include "boring/data_sheet.h"
#include "boring/family.h"
#include "boring/grndtst.h"
#include "boring/othrfls.h"
#include "boring/stlist.h"

namespace varnel::boring {
namespace {

// The codes by the names the checkers raise them by.
constexpr runtime::FileCodes kCodes[] = {
    {kBoringXml,
     {kBoringLogKind, kBoringFileNameForm, kBoringFileRepeated, kBoringDataFileMissing, kBoringLogMissing,
      kBoringSimplifiedLogMissing, kBoringGeodetic1, kBoringNotReal, kBoringNotInteger, kBoringGeodetic2,
      kBoringSerial, kBoringLongitudeJapan, kBoringLatitudeJapan, kBoringLongitudeRange, kBoringLatitudeRange,
      kBoringMinutes, kBoringSeconds, kBoringSerialInName, kBoringGuidelineCivil, kBoringGuidelineTelecom,
      kBoringGuidelineMech, kBoringPosition, kWrongKind}},
    {kGrndtstXml,
     {kGrndtstFolderName, kGrndtstFolderMissing, kGrndtstSheetName, kGrndtstSheetRepeated, kGrndtstSheetMissing,
      kGrndtstSampleInfo, kGrndtstDate, kGrndtstBoringSerial, kGrndtstUnknownBoring, kGrndtstDepthOrder,
      kGrndtstLongitudeJapan, kGrndtstLatitudeJapan, kGrndtstMinutes, kGrndtstSeconds, kGrndtstNotReal,
      kGrndtstSiteDiffers, kGrndtstTestCode, kGrndtstKikakuNo, kGrndtstKijyunNo, kGrndtstDateOrder,
      kGrndtstNotInteger, kGrndtstGeodetic1, kGrndtstGeodetic2, kGrndtstGuidelineCivil, kGrndtstGuidelineTelecom,
      kGrndtstLongitudeRange, kGrndtstLatitudeRange, kGrndtstPhotoMissing, kGrndtstGuidelineMech,
      kGrndtstListRepeated, kGrndtstListName, kGrndtstListSerial, kGrndtstListMissing, kWrongKind}},
    {kCorepicXml,
     {kCorepicPhotoName, kCorepicPhotoRepeated, kCorepicPhotoMissing, kCorepicDate, kCorepicTime,
      kCorepicSerialInName, kCorepicUnknownBoring, kCorepicDepthOrder, kCorepicNotReal, kCorepicBeyondLength,
      kCorepicGuidelineCivil, kCorepicGuidelineTelecom, kCorepicGuidelineMech, kWrongKind}},
    {kOthrflsXml,
     {kOthrflsFileName, kOthrflsFileMissing, kOthrflsFileRepeated, kOthrflsGuidelineCivil, kOthrflsGuidelineTelecom,
      kOthrflsGuidelineMech, kWrongKind}},
    {kBedXml,
     {kBedTecrisCode, kBedDate, kBedPurposeCode, kBedTargetCode, kBedPositionMethodCode, kBedReadAccuracyCode,
      kBedPublicFlagCode, kBedLugeonClassCode, kBedTowerKindCode, kBedLoadTestMethodCode, kBedPermeabilityTestCode,
      kBedDrillMethodCode, kBedDensityCode, kBedPressureControlCode, kBedSerial, kBedNameRequired, kBedListedCode,
      kBedClassValue, kBedLoggingRef, kBedSameAsBoring, kBedMesh, kBedNumber, kBedDepthOrder, kBedBeyondLength,
      kBedUpperDepth, kBedLowerDepth, kBedSptTotal, kBedAngleRange, kBedBearingRange, kBedSlopeRange,
      kBedOwnerCodeNotInPartialList, kBedLugeonRef, kBedFaultCode, kBedWhole, kBedPeriodOrder, kBedJudgeCodeForm,
      kBedJudgeCodeRepeated, kBedStandard, kBedRockGroupCode, kBedPublicRemarkMissing}},
    {kStbXml,
     {kStbMethodCode, kStbSampleState, kStbNotReal, kStbDate, kStbPositionMethod, kStbPositionAccuracy,
      kStbHeaderDiffers, kStbMethodMissing, kStbPublicFlag, kStbPublicRemark}},
    {kSheetXml,
     {kSheetTitleDiffers, kSheetScaleKind, kSheetAccuracy, kSheetZeroOne, kSheetSampleSerial, kSheetWhole,
      kSheetOneTwo, kSheetFileNameForm, kSheetLineKind, kSheetPointStyle, kSheetAxisNumber, kSheetAxisReference,
      kSheetSwitch, kSheetAngle, kSheetScaleChoice, kSheetXyPair, kSheetOneToFour, kSheetOneToFive,
      kSheetOneToThree, kSheetAxisPosition, kSheetPositionMethod, kSheetTestDate}},
};

}  // namespace

// kCodes has static storage, so the returned table stays usable after the call even where it just
// refers to the array. kWrongKind stands in four rows because it is not tied to one file:
// CheckGuideline returns it for an unknown kind, in place of that file's own guideline codes. A
// row with guideline codes therefore needs it as well, as the boring, grndtst, corepic and othrfls
// rows show.
runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::boring
