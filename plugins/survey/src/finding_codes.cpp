#include "survey/finding_codes.h"

#include "survey/survey_doc_checker.h"

namespace varnel::survey {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    {"SURVEY\\SURVEY.XML", {100, 110, 120, 130, 140, 150, 155, 160, 170, 180, 190, 200, 210, 220, 230, 240,
                            250, 260, 270, 280, 290, 305, 310, 330, 350, 360, 370, 390, 400, 420, 430, 440,
                            450, 460, 470, 480}},
    {"SURVEY\\SURVEY.XML", {165}, "R0303/R0603/R0712"},
    {"SURVEY\\KITEN\\SURV_KTN.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\SUIJUN\\SURV_SJN.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\CHIKEI\\SURV_CHI.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\SGTN\\SURV_SGT.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\ROSEN\\SURV_RSN.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\KASEN\\SURV_KSN.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\YOUCHI\\SURV_YCH.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\OTHRSOYO\\SURV_OYO.XML", {100, 110, 140, 150, 160, 170, 190, 200, 220, 230, 240, 250, 260}},
    {"SURVEY\\DOC\\SURV_DOC.XML", {kDocFileRepeated, kDocFileName, kDocFileMissing}},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::survey
