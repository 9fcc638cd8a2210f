#include "design/finding_codes.h"

#include "design/open_report_checker.h"
#include "design/report_checker.h"

namespace varnel::design {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    {"INDEX_D.XML", {100, 110, 115, 116, 117, 118, 120, 130, 140, 150, 160, 161, 162, 170, 171, 172, 173, 174,
                     180, 190, 200, 270, 280, 300, 320, 330, 335, 336, 340, 350, 360, 365, 370, 390, 400, 410,
                     420, 430, 440, 450, 460, 470, 480, 490, 500, 510, 530, 531, 550, 560, 561, 562, 563, 999}},
    // The codes by the names the checkers raise them by.
    {kReportXml,
     {kReportNameForm, kReportNameRepeated, kReportFileMissing, kReportOrgFileMissing, kReportOrgNumberMismatch}},
    {kReportXml, {kReportZeroOrgSoftware}, "R0603"},
    {kOpenRepXml, {kOpenRepNameForm, kOpenRepNameRepeated, kOpenRepFileMissing}},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::design
