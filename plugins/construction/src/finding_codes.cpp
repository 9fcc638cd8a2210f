#include "construction/finding_codes.h"

#include "construction/meet_checker.h"
#include "construction/othrs_checker.h"
#include "construction/plan_checker.h"

namespace varnel::construction {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    {"INDEX_C.XML", {100, 110, 120, 130, 140, 150, 160, 170, 172, 175, 180, 181, 182, 200, 201, 202, 203, 204,
                     205, 207, 210, 270, 280, 285, 290, 300, 305, 310, 330, 335, 340, 360, 390, 400, 410, 420,
                     430, 440, 450, 460, 470, 480, 490, 500, 510, 520, 530, 550, 551, 560, 570, 571, 572, 573}},
    // The codes by the names the checkers raise them by.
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

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::construction
