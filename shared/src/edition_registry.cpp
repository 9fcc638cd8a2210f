#include "shared/edition_registry.h"

#include <initializer_list>

#include "shared/edition.h"

namespace varnel::shared {
namespace {

// The rows of XMLKanriList.CSV, one table per management file, oldest edition first. H1606
// of BORING.XML and COREPIC.XML has no rule table: it is only read to be refined into H2012
// or H2810 by the file's 適用要領基準.
constexpr EditionRow kIndexC[] = {
    {"H2005", "INDE_C04.DTD", "04", "INDEX_CH2005.XML", "CHECK_INDEX_CH2005.CSV", "H2005"},
    {"H2209", "INDE_C05.DTD", "05", "INDEX_CH2209.XML", "CHECK_INDEX_CH2209.CSV", "H2209"},
    {"H3103", "INDE_C06.DTD", "06", "INDEX_CH3103.XML", "CHECK_INDEX_CH3103.CSV", "H3103"},
    {"R0203", "INDE_C07.DTD", "07", "INDEX_CR0203.XML", "CHECK_INDEX_CR0203.CSV", "R0203"},
    {"R0303", "INDE_C07.DTD", "07", "INDEX_CR0303.XML", "CHECK_INDEX_CR0303.CSV", "R0203"},
    {"R0403", "INDE_C08.DTD", "08", "INDEX_CR0403.XML", "CHECK_INDEX_CR0403.CSV", "R0203"},
    {"R0503", "INDE_C09.DTD", "09", "INDEX_CR0503.XML", "CHECK_INDEX_CR0503.CSV", "R0203"},
    {"R0802", "INDE_C09.DTD", "09", "INDEX_CR0802.XML", "CHECK_INDEX_CR0802.CSV", "R0203"},
};

constexpr EditionRow kPlan[] = {
    {"H2005", "PLAN\\PLAN04.DTD", "04", "PLANH2005.XML", "CHECK_PLANH2005.CSV", "H2005"},
    {"H2209", "PLAN\\PLAN05.DTD", "05", "PLANH2209.XML", "CHECK_PLANH2209.CSV", "H2209"},
    {"H3103", "PLAN\\PLAN06.DTD", "06", "PLANH3103.XML", "CHECK_PLANH3103.CSV", "H3103"},
};

constexpr EditionRow kBoring[] = {
    {"H1606", "BORING\\BRG0150.DTD", "1.50", "BORINGH1606.XML", nullptr, "H1606"},
    {"H2012", "BORING\\BRG0150.DTD", "1.50", "BORINGH2012.XML", "CHECK_BORINGH2012.CSV", "H2012"},
    {"H2810", "BORING\\BRG0200.DTD", "2.00", "BORINGH2810.XML", "CHECK_BORINGH2810.CSV", "H2810"},
};

constexpr EditionRow kBed[] = {
    {"H2012", "BORING\\DATA\\BED0300.DTD", "3.00", "BEDXXXXH2012.XML", "CHECK_BEDH2012.CSV", "H2012"},
    {"H2810", "BORING\\DATA\\BED0400.DTD", "4.00", "BEDXXXXH2810.XML", "CHECK_BEDH2810.CSV", "H2810"},
};

constexpr EditionRow kGrndtst[] = {
    {"H2012", "BORING\\TEST\\GRND0300.DTD", "3.00", "GRNDTSTH2012.XML", "CHECK_GRNDTSTH2012.CSV", "H2012"},
    {"H2810", "BORING\\TEST\\GRND0300.DTD", "3.00", "GRNDTSTH2810.XML", "CHECK_GRNDTSTH2810.CSV", "H2810"},
};

constexpr EditionRow kStb[] = {
    {"H2012", "BORING\\TEST\\ST0300.DTD", "3.00", "STBXXXXH2012.XML", "CHECK_STBH2012.CSV", "H2012"},
    {"H2810", "BORING\\TEST\\ST0400.DTD", "4.00", "STBXXXXH2810.XML", "CHECK_STBH2810.CSV", "H2810"},
};

constexpr EditionRow kCorepic[] = {
    {"H1606", "BORING\\PIC\\CPIC0110.DTD", "1.10", "COREPICH1606.XML", nullptr, "H1606"},
    {"H2012", "BORING\\PIC\\CPIC0110.DTD", "1.10", "COREPICH2012.XML", "CHECK_COREPICH2012.CSV", "H2012"},
    {"H2810", "BORING\\PIC\\CPIC0110.DTD", "1.10", "COREPICH2810.XML", "CHECK_COREPICH2810.CSV", "H2810"},
};

constexpr EditionRow kOthrfls[] = {
    {"H2012", "BORING\\OTHRS\\OTHR0110.DTD", "1.10", "OTHRFLSH2012.XML", "CHECK_OTHRFLSH2012.CSV", "H2012"},
    {"H2810", "BORING\\OTHRS\\OTHR0110.DTD", "1.10", "OTHRFLSH2810.XML", "CHECK_OTHRFLSH2810.CSV", "H2810"},
};

constexpr EditionRow kDrawings[] = {
    {"H2005", "DRAWINGS\\DRAW04.DTD", "04", "DRAWINGSH2005.XML", "CHECK_DRAWINGH2005.CSV", "H2005"},
};

constexpr EditionRow kDrawingf[] = {
    {"H2005", "DRAWINGF\\DRAW04.DTD", "04", "DRAWINGFH2005.XML", "CHECK_DRAWINGH2005.CSV", "H2005"},
};

constexpr EditionRow kPhoto[] = {
    {"H2005", "PHOTO\\PHOTO05.DTD", "05", "PHOTOH2005.XML", "CHECK_PHOTOH2005.CSV", "H2005"},
    {"H2209", "PHOTO\\PHOTO05.DTD", "05", "PHOTOH2209.XML", "CHECK_PHOTOH2209.CSV", "H2005"},
};

constexpr EditionRow kMeet[] = {
    {"H2005", "MEET\\MEET04.DTD", "04", "MEETH2005.XML", "CHECK_MEETH2005.CSV", "H2005"},
    {"H2209", "MEET\\MEET05.DTD", "05", "MEETH2209.XML", "CHECK_MEETH2209.CSV", "H2209"},
    {"H3103", "MEET\\MEET06.DTD", "06", "MEETH3103.XML", "CHECK_MEETH3103.CSV", "H3103"},
};

constexpr EditionRow kOthrs[] = {
    {"H2005", "OTHRS\\OTHRS04.DTD", "04", "OTHRSH2005.XML", "CHECK_OTHRSH2005.CSV", "H2005"},
    {"H2209", "OTHRS\\OTHRS05.DTD", "05", "OTHRSH2209.XML", "CHECK_OTHRSH2209.CSV", "H2209"},
    {"H3103", "OTHRS\\OTHRS06.DTD", "06", "OTHRSH3103.XML", "CHECK_OTHRSH3103.CSV", "H3103"},
};

constexpr EditionRow kRegister[] = {
    {"H2209", "REGISTER\\REGISTER01.DTD", "01", "REGISTERH2209.XML", "CHECK_REGISTERH2209.CSV", "H2209"},
    {"H3103", "REGISTER\\REGISTER02.DTD", "02", "REGISTERH3103.XML", "CHECK_REGISTERH3103.CSV", "H3103"},
    {"R0203", "REGISTER\\REGISTER03.DTD", "03", "REGISTER_CR0203.XML", "CHECK_REGISTER_CR0203.CSV", "R0203"},
};

constexpr EditionRow kIndexD[] = {
    {"H2005", "INDE_D04.DTD", "04", "INDEX_DH2005.XML", "CHECK_INDEX_DH2005.CSV", "H2005"},
    {"H3103", "INDE_D05.DTD", "05", "INDEX_DH3103.XML", "CHECK_INDEX_DH3103.CSV", "H3103"},
    {"R0203", "INDE_D06.DTD", "06", "INDEX_DR0203.XML", "CHECK_INDEX_DR0203.CSV", "R0203"},
    {"R0403", "INDE_D07.DTD", "07", "INDEX_DR0403.XML", "CHECK_INDEX_DR0403.CSV", "R0403"},
    {"R0503", "INDE_D08.DTD", "08", "INDEX_DR0503.XML", "CHECK_INDEX_DR0503.CSV", "R0403"},
    {"R0603", "INDE_D08.DTD", "08", "INDEX_DR0603.XML", "CHECK_INDEX_DR0603.CSV", "R0403"},
    {"R0802", "INDE_D08.DTD", "08", "INDEX_DR0802.XML", "CHECK_INDEX_DR0802.CSV", "R0403"},
};

constexpr EditionRow kReport[] = {
    {"H2005", "REPORT\\REP04.DTD", "04", "REPORTH2005.XML", "CHECK_REPORTH2005.CSV", "H2005"},
    {"R0603", "REPORT\\REP05.DTD", "05", "REPORTR0603.XML", "CHECK_REPORTR0603.CSV", "R0403"},
};

constexpr EditionRow kDrawing[] = {
    {"H2005", "DRAWING\\DRAW04.DTD", "04", "DRAWINGH2005.XML", "CHECK_DRAWINGH2005.CSV", "H2005"},
};

constexpr EditionRow kRegisterD[] = {
    {"R0203", "REGISTER\\REGISTERD03.DTD", "03", "REGISTER_DR0203.XML", "CHECK_REGISTER_DR0203.CSV", "R0203"},
    {"R0403", "REGISTER\\REGISTERD04.DTD", "04", "REGISTER_DR0403.XML", "CHECK_REGISTER_DR0403.CSV", "R0403"},
};

constexpr EditionRow kOpenrep[] = {
    {"R0403", "OPENREP\\OPENREP01.DTD", "01", "OPENREPR0403.XML", "CHECK_OPENREPR0403.CSV", "R0403"},
};

constexpr EditionRow kSurvey[] = {
    {"H2012", "SURVEY\\SURVEY03.DTD", "03", "SURVEYH2012.XML", "CHECK_SURVEYH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\SURVEY04.DTD", "04", "SURVEYR0303.XML", "CHECK_SURVEYR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\SURVEY04.DTD", "04", "SURVEYR0603.XML", "CHECK_SURVEYR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\SURVEY05.DTD", "05", "SURVEYR0712.XML", "CHECK_SURVEYR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvKtn[] = {
    {"H2012", "SURVEY\\KITEN\\SURVSUB01.DTD", "01", "SURV_XXXH2012.XML", "CHECK_SURVXXXH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\KITEN\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\KITEN\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\KITEN\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvSjn[] = {
    {"H2012", "SURVEY\\SUIJUN\\SURVSUB01.DTD", "01", "SURV_XXXH2012.XML", "CHECK_SURVXXXH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\SUIJUN\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\SUIJUN\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\SUIJUN\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvChi[] = {
    {"H2012", "SURVEY\\CHIKEI\\SURVSUB01.DTD", "01", "SURV_XXXH2012.XML", "CHECK_SURVXXXH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\CHIKEI\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\CHIKEI\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\CHIKEI\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvSgt[] = {
    {"R0303", "SURVEY\\SGTN\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\SGTN\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\SGTN\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvRsn[] = {
    {"H2012", "SURVEY\\ROSEN\\SURVSUB01.DTD", "01", "SURV_XXXH2012.XML", "CHECK_SURVXXXH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\ROSEN\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\ROSEN\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\ROSEN\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvKsn[] = {
    {"H2012", "SURVEY\\KASEN\\SURVSUB01.DTD", "01", "SURV_XXXH2012.XML", "CHECK_SURVXXXH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\KASEN\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\KASEN\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\KASEN\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvYch[] = {
    {"H2012", "SURVEY\\YOUCHI\\SURVSUB01.DTD", "01", "SURV_XXXH2012.XML", "CHECK_SURVXXXH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\YOUCHI\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\YOUCHI\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\YOUCHI\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvOyo[] = {
    {"H2012", "SURVEY\\OTHRSOYO\\SURVSUB01.DTD", "01", "SURV_XXXH2012.XML", "CHECK_SURVXXXH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\OTHRSOYO\\SURVSUB01.DTD", "01", "SURV_XXXR0303.XML", "CHECK_SURVXXXR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\OTHRSOYO\\SURVSUB01.DTD", "01", "SURV_XXXR0603.XML", "CHECK_SURVXXXR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\OTHRSOYO\\SURVSUB01.DTD", "01", "SURV_XXXR0712.XML", "CHECK_SURVXXXR0712.CSV", "R0712"},
};

constexpr EditionRow kSurvDoc[] = {
    {"H2012", "SURVEY\\DOC\\SURVDOC01.DTD", "01", "SURV_DOCH2012.XML", "CHECK_SURV_DOCH2012.CSV", "H2012"},
    {"R0303", "SURVEY\\DOC\\SURVDOC01.DTD", "01", "SURV_DOCR0303.XML", "CHECK_SURV_DOCR0303.CSV", "R0303"},
    {"R0603", "SURVEY\\DOC\\SURVDOC01.DTD", "01", "SURV_DOCR0603.XML", "CHECK_SURV_DOCR0603.CSV", "R0603"},
    {"R0712", "SURVEY\\DOC\\SURVDOC01.DTD", "01", "SURV_DOCR0712.XML", "CHECK_SURV_DOCR0712.CSV", "R0712"},
};

constexpr ManagementFile kFiles[] = {
    {'C', "INDEX_C.XML", "N", "INDEX_C.XML", kIndexC, PluginFamily::Construction},
    {'C', "PLAN\\PLAN.XML", "PLAN", "PLAN\\PLAN.XML", kPlan, PluginFamily::Construction},
    {'C', "BORING\\BORING.XML", "BORING", "BORING\\BORING.XML", kBoring, PluginFamily::Boring},
    {'C', "BORING\\DATA\\BED0000.XML", "BORING\\DATA", "BORING\\DATA\\BED.XML", kBed, PluginFamily::Boring},
    {'C', "BORING\\TEST\\GRNDTST.XML", "BORING\\TEST", "BORING\\TEST\\GRNDTST.XML", kGrndtst, PluginFamily::Boring},
    {'C', "BORING\\TEST\\STB0000.XML", "BORING\\TEST", "BORING\\TEST\\STBnnnn.XML", kStb, PluginFamily::Boring},
    {'C', "BORING\\PIC\\COREPIC.XML", "BORING\\PIC", "BORING\\PIC\\COREPIC.XML", kCorepic, PluginFamily::Boring},
    {'C', "BORING\\OTHRS\\OTHRFLS.XML", "BORING\\OTHRS", "BORING\\OTHRS\\OTHRFLS.XML", kOthrfls, PluginFamily::Boring},
    {'C', "DRAWINGS\\DRAWINGS.XML", "DRAWINGS", "DRAWING\\DRAWING.XML", kDrawings, PluginFamily::Drawing},
    {'C', "DRAWINGF\\DRAWINGF.XML", "DRAWINGF", "DRAWING\\DRAWING.XML", kDrawingf, PluginFamily::Drawing},
    {'C', "PHOTO\\PHOTO.XML", "PHOTO", "PHOTO\\PHOTO.XML", kPhoto, PluginFamily::Photo},
    {'C', "MEET\\MEET.XML", "MEET", "MEET\\MEET.XML", kMeet, PluginFamily::Construction},
    {'C', "OTHRS\\OTHRS.XML", "OTHRS", "OTHRS\\OTHRS.XML", kOthrs, PluginFamily::Construction},
    {'C', "REGISTER\\REGISTER.XML", "REGISTER", "REGISTER\\REGISTER.XML", kRegister, PluginFamily::Construction},
    {'D', "INDEX_D.XML", "N", "INDEX_D.XML", kIndexD, PluginFamily::Design},
    {'D', "REPORT\\REPORT.XML", "REPORT", "REPORT\\REPORT.XML", kReport, PluginFamily::Design},
    {'D', "BORING\\BORING.XML", "BORING", "BORING\\BORING.XML", kBoring, PluginFamily::Boring},
    {'D', "BORING\\DATA\\BED0000.XML", "BORING\\DATA", "BORING\\DATA\\BED.XML", kBed, PluginFamily::Boring},
    {'D', "BORING\\TEST\\GRNDTST.XML", "BORING\\TEST", "BORING\\TEST\\GRNDTST.XML", kGrndtst, PluginFamily::Boring},
    {'D', "BORING\\TEST\\STB0000.XML", "BORING\\TEST", "BORING\\TEST\\STBnnnn.XML", kStb, PluginFamily::Boring},
    {'D', "BORING\\PIC\\COREPIC.XML", "BORING\\PIC", "BORING\\PIC\\COREPIC.XML", kCorepic, PluginFamily::Boring},
    {'D', "BORING\\OTHRS\\OTHRFLS.XML", "BORING\\OTHRS", "BORING\\OTHRS\\OTHRFLS.XML", kOthrfls, PluginFamily::Boring},
    {'D', "DRAWING\\DRAWING.XML", "DRAWING", "DRAWING\\DRAWING.XML", kDrawing, PluginFamily::Drawing},
    {'D', "PHOTO\\PHOTO.XML", "PHOTO", "PHOTO\\PHOTO.XML", kPhoto, PluginFamily::Photo},
    {'D', "REGISTER\\REGISTER.XML", "REGISTER", "REGISTER\\REGISTER.XML", kRegisterD, PluginFamily::Design},
    {'D', "OPENREP\\OPENREP.XML", "OPENREP", "OPENREP\\OPENREP.XML", kOpenrep, PluginFamily::Design},
    {'D', "SURVEY\\SURVEY.XML", "SURVEY", "SURVEY\\SURVEY.XML", kSurvey, PluginFamily::Survey},
    {'D', "SURVEY\\KITEN\\SURV_KTN.XML", "SURVEY\\KITEN", "SURVEY\\KITEN\\SURV_KTN.XML", kSurvKtn, PluginFamily::Survey},
    {'D', "SURVEY\\SUIJUN\\SURV_SJN.XML", "SURVEY\\SUIJUN", "SURVEY\\SUIJUN\\SURV_SJN.XML", kSurvSjn, PluginFamily::Survey},
    {'D', "SURVEY\\CHIKEI\\SURV_CHI.XML", "SURVEY\\CHIKEI", "SURVEY\\CHIKEI\\SURV_CHI.XML", kSurvChi, PluginFamily::Survey},
    {'D', "SURVEY\\SGTN\\SURV_SGT.XML", "SURVEY\\SGTN", "SURVEY\\SGTN\\SURV_SGT.XML", kSurvSgt, PluginFamily::Survey},
    {'D', "SURVEY\\ROSEN\\SURV_RSN.XML", "SURVEY\\ROSEN", "SURVEY\\ROSEN\\SURV_RSN.XML", kSurvRsn, PluginFamily::Survey},
    {'D', "SURVEY\\KASEN\\SURV_KSN.XML", "SURVEY\\KASEN", "SURVEY\\KASEN\\SURV_KSN.XML", kSurvKsn, PluginFamily::Survey},
    {'D', "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\YOUCHI", "SURVEY\\YOUCHI\\SURV_YCH.XML", kSurvYch, PluginFamily::Survey},
    {'D', "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\OTHRSOYO", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", kSurvOyo, PluginFamily::Survey},
    {'D', "SURVEY\\DOC\\SURV_DOC.XML", "SURVEY\\DOC", "SURVEY\\DOC\\SURV_DOC.XML", kSurvDoc, PluginFamily::Survey},
};

// Drawings have the H2005 file edition throughout; the guideline selects the layer rules.
constexpr LayerRuleEdition kDrawingLayers[] = {
    {"H2005", false, false, "H2005", "土木200805-01"},
    {"H2803", true, false, "H2005", "土木201603-01"},
    {"H2903", true, true, "H2005", "土木201703-01"},
    {"R0712", true, true, "H2005", "土木202512-01"},
};
// Survey drawings follow SURVEY.XML; R0603 and R0712 are file editions of their own.
constexpr LayerRuleEdition kSurveyLayers[] = {
    {"H2012", false, false, "H2012", "土木200812-01"}, {"H2803", true, false, "H2012", "土木201603-01"},
    {"H3003", true, false, "H2012", "土木201803-01"},  {"R0303", true, false, "R0303", "土木202003-01"},
    {"R0603", true, false, nullptr, nullptr},          {"R0712", true, false, nullptr, nullptr},
};

const LayerRuleEdition* FindLayerEdition(std::span<const LayerRuleEdition> table, std::string_view code) {
  for (const auto& row : table) {
    if (row.edition == code) return &row;
  }
  return nullptr;
}

constexpr GuidelineChoice kIndexCR0203Guidelines[] = {{"土木202103-01", "R0303"}};
constexpr GuidelineChoice kBoringH1606Guidelines[] = {{"土木200812-01", "H2012"}, {"土木201610-01", "H2810"}};
constexpr GuidelineChoice kBoringH2810Guidelines[] = {{"土木201610-01", "H2810"}};
constexpr GuidelineChoice kPhotoGuidelines[] = {{"土木202303-01", "H2209"}, {"土木202003-01", "H2209"},
                                                {"土木201603-01", "H2209"}, {"土木201009-01", "H2209"},
                                                {"土木200805-01", "H2005"}};
constexpr GuidelineChoice kSurveyR0303Guidelines[] = {{"土木202403-01", "R0603"}};
constexpr GuidelineChoice kSurveySubH2012Guidelines[] = {{"土木202403-01", "R0603"}, {"土木202512-01", "R0712"}};
constexpr GuidelineChoice kSurveySubR0303Guidelines[] = {{"土木202512-01", "R0712"}};

using enum GuidelineSource;
constexpr EditionRefinement kRefinements[] = {
    {"INDEX_C.XML", "R0203", OwnThenStaged, kIndexCR0203Guidelines, false},
    {"BORING.XML", "H1606", Staged, kBoringH1606Guidelines, true},
    {"COREPIC.XML", "H1606", Staged, kBoringH1606Guidelines, true},
    {"OTHRFLS.XML", "H1606", Staged, kBoringH1606Guidelines, true},
    {"BORING.XML", "H2810", Staged, kBoringH2810Guidelines, true},
    {"COREPIC.XML", "H2810", Staged, kBoringH2810Guidelines, true},
    {"OTHRFLS.XML", "H2810", Staged, kBoringH2810Guidelines, true},
    {"PHOTO.XML", "H2005", Staged, kPhotoGuidelines, false},
    {"PHOTO.XML", "H2209", Staged, kPhotoGuidelines, false},
    {"SURVEY.XML", "R0303", OwnThenStaged, kSurveyR0303Guidelines, false},
    {"SURV_", "H2012", SurveyStaged, kSurveySubH2012Guidelines, false},
    {"SURV_", "R0303", SurveyStaged, kSurveySubR0303Guidelines, false},
};

enum class DtdRowMatch { Name, OwnName, PathPart };
struct DtdRowSkip {
  DtdRowMatch match;
  const char* text;
  const char* edition;
  bool bySurvey;  // the survey's guideline decides, not the file's own
  std::initializer_list<const char*> guidelines;
};
const DtdRowSkip kDtdRowSkips[] = {
    {DtdRowMatch::Name, "INDEX_D.XML", "R0503", false, {"土木202403-01", "土木202602-01"}},
    {DtdRowMatch::Name, "INDEX_D.XML", "R0603", false, {"土木202602-01"}},
    {DtdRowMatch::Name, "INDEX_C.XML", "R0503", false, {"土木202602-01"}},
    {DtdRowMatch::Name, "GRNDTST.XML", "H2012", false, {"土木201610-01"}},
    {DtdRowMatch::OwnName, "OTHRFLS.XML", "H1606", false, {"土木201610-01"}},
    {DtdRowMatch::OwnName, "OTHRFLS.XML", "H2012", false, {"土木201610-01"}},
    {DtdRowMatch::PathPart, "SURV_", "H2012", true, {"土木202003-01"}},
    {DtdRowMatch::PathPart, "SURV_", "R0303", true, {"土木202403-01"}},
};

// 適用要領基準 texts naming an edition. 土木202003-01 names R0303 for SURVEY.XML, R0203 for
// every other file.
struct GuidelineRow {
  const char* guideline;
  const char* edition;
  const char* surveyEdition;
  bool readByReport;
};
constexpr GuidelineRow kGuidelines[] = {
    {"土木201603-01", "H2803", "H2803", true}, {"土木201703-01", "H2903", "H2903", true},
    {"土木201803-01", "H3003", "H3003", true}, {"土木201903-01", "H3103", "H3103", true},
    {"土木202003-01", "R0203", "R0303", true}, {"土木202103-01", "R0303", "R0303", true},
    {"土木202203-01", "R0403", "R0403", true}, {"土木202303-01", "R0503", "R0503", true},
    {"土木202403-01", "R0603", "R0603", true}, {"土木202512-01", "R0712", "R0712", false},
    {"土木202602-01", "R0802", "R0802", true},
};

// The thresholds, by the first edition that has the feature.
constexpr std::string_view kOldLayoutEnds = "H2005";
constexpr std::string_view kFirstSupported = "H1606";
constexpr std::string_view kSoilTestListsFrom = "H2012";
constexpr std::string_view kSurveyH2012LayoutFrom = "H2012";
constexpr std::string_view kSurveySgtnFrom = "R0303";
constexpr std::string_view kRegisterByKindFrom = "R0203";
constexpr std::string_view kRegisterFrom = "H2209";
constexpr std::string_view kOpenReportsFrom = "R0403";
constexpr std::string_view kOrderDrawingListFrom = "H2209";
constexpr std::string_view kReiwaFrom = "R0203";
constexpr std::string_view kReiwaDrawingFrom = "R0712";
constexpr std::string_view kMunicipalityBoxesFrom = "R0203";
constexpr std::string_view kCorvRulesFrom = "R0303";
constexpr std::string_view kDesignOverviewItemEnds = "R0503";
constexpr std::string_view kConstructionOverviewItemEnds = "R0403";
constexpr std::string_view kCorvFolderFlagsFrom = "R0503";

// The row of a file's edition, in whichever kind has it.
const EditionRow* FindRow(std::string_view xmlPath, std::string_view code) {
  for (const auto& file : kFiles) {
    if (file.xmlPath != xmlPath) continue;
    for (const auto& row : file.editions) {
      if (row.edition == code) return &row;
    }
  }
  return nullptr;
}

// The plug-in of each family and edition.
struct PluginBinding {
  PluginFamily family;
  const char* edition;
  const char* plugin;
};
constexpr PluginBinding kPlugins[] = {
    {PluginFamily::Construction, "H2005", "FenraA"}, {PluginFamily::Construction, "H2209", "FenraB"},
    {PluginFamily::Construction, "H3103", "FenraC"}, {PluginFamily::Construction, "R0203", "FenraD"},
    {PluginFamily::Design, "H2005", "MaltoA"},       {PluginFamily::Design, "H3103", "MaltoB"},
    {PluginFamily::Design, "R0203", "MaltoC"},       {PluginFamily::Design, "R0403", "MaltoD"},
    {PluginFamily::Survey, "H2012", "TriskA"},       {PluginFamily::Survey, "R0303", "TriskB"},
    {PluginFamily::Survey, "R0603", "TriskC"},       {PluginFamily::Survey, "R0712", "TriskD"},
    {PluginFamily::Drawing, "H2005", "PlenzA"},      {PluginFamily::Photo, "H2005", "LumaA"},
    {PluginFamily::Boring, "H2012", "OrtaA"},        {PluginFamily::Boring, "H2810", "OrtaB"},
};

}  // namespace

std::span<const ManagementFile> ManagementFiles() { return kFiles; }
std::span<const LayerRuleEdition> DrawingLayerEditions() { return kDrawingLayers; }
std::span<const LayerRuleEdition> SurveyLayerEditions() { return kSurveyLayers; }

std::string LayerEditionOf(std::span<const LayerRuleEdition> table, const std::string& fileEdition,
                           std::string_view guideline) {
  for (const auto& row : table) {
    if (row.refines != nullptr && row.refines == fileEdition && row.guideline == guideline) return row.edition;
  }
  return fileEdition;
}

bool IsRefinedByGuideline(std::span<const LayerRuleEdition> table, std::string_view fileEdition) {
  for (const auto& row : table) {
    if (row.refines != nullptr && row.refines == fileEdition) return true;
  }
  return false;
}

std::string PluginFor(PluginFamily family, const std::string& edition) {
  for (const auto& b : kPlugins) {
    if (b.family == family && edition == b.edition) return b.plugin;
  }
  return {};
}

const EditionRefinement* FindRefinement(std::string_view upperPath, std::string_view edition) {
  for (const auto& r : kRefinements) {
    if (edition == r.fileEdition && upperPath.find(r.pathPart) != std::string_view::npos) return &r;
  }
  return nullptr;
}

std::string RefinedEdition(const EditionRefinement& refinement, std::string_view guideline,
                           const std::string& edition) {
  for (const auto& choice : refinement.choices) {
    if (guideline == choice.guideline) return choice.edition;
  }
  return refinement.unknownOtherwise ? UnknownEditionCode() : edition;
}

bool PassesOverDtdRow(const DtdRowContext& file, std::string_view edition) {
  for (const auto& skip : kDtdRowSkips) {
    if (edition != skip.edition) continue;
    const bool matches = skip.match == DtdRowMatch::Name      ? file.name == skip.text
                         : skip.match == DtdRowMatch::OwnName ? file.ownName == skip.text
                                                              : file.path.find(skip.text) != std::string_view::npos;
    if (!matches) continue;
    const std::string_view guideline = skip.bySurvey ? file.surveyGuideline : file.guideline;
    for (const char* g : skip.guidelines) {
      if (guideline == g) return true;
    }
  }
  return false;
}

std::string DtdFileOf(std::string_view xmlPath, std::string_view code) {
  const EditionRow* row = FindRow(xmlPath, code);
  if (row == nullptr) return {};
  const std::string_view dtd = row->dtd;
  const auto slash = dtd.rfind('\\');
  return std::string(slash == std::string_view::npos ? dtd : dtd.substr(slash + 1));
}

std::string CorvNamingTable(std::string_view kind, std::string_view indexCode) {
  if (kind == "C") {
    return editions::HasCorvFolderFlags(indexCode) ? "CORV_命名規則R0503_R0603.csv" : "CORV_命名規則R0303.csv";
  }
  if (indexCode == "R0503") return "CORV_命名規則R0503.csv";
  if (indexCode == "R0603" || indexCode == "R0802") return "CORV_命名規則R0603.csv";
  return "CORV_命名規則R0303.csv";
}

bool IsRegistryEdition(std::string_view xmlPath, std::string_view code) {
  return FindRow(xmlPath, code) != nullptr;
}

std::string PluginEditionOf(std::string_view xmlPath, const std::string& edition) {
  const EditionRow* row = FindRow(xmlPath, edition);
  return row != nullptr ? row->servedBy : edition;
}

std::string EditionOfGuideline(std::string_view xmlPath, std::string_view guideline, const std::string& fallback,
                               GuidelineReader reader) {
  const bool survey = xmlPath == "SURVEY\\SURVEY.XML";
  for (const auto& row : kGuidelines) {
    if (guideline != row.guideline) continue;
    if (reader == GuidelineReader::Report && !row.readByReport) break;
    return survey ? row.surveyEdition : row.edition;
  }
  return fallback;
}

bool IsUnknownEdition(std::string_view code) { return Edition::Parse(code).IsUnknown(); }
std::string UnknownEditionCode() { return Edition::Unknown().Code(); }

namespace editions {

bool IsOldLayout(std::string_view code) { return EditionBefore(code, kOldLayoutEnds); }
bool IsSupported(std::string_view code) { return EditionFrom(code, kFirstSupported); }
bool HasSoilTestLists(std::string_view boringCode) { return EditionFrom(boringCode, kSoilTestListsFrom); }
bool SurveyHasH2012Layout(std::string_view surveyCode) {
  return EditionFrom(surveyCode, kSurveyH2012LayoutFrom);
}
bool SurveyHasSgtnFolder(std::string_view surveyCode) { return EditionFrom(surveyCode, kSurveySgtnFrom); }
bool IsRegisterByKind(std::string_view code) { return EditionFrom(code, kRegisterByKindFrom); }
bool HasRegister(std::string_view code) { return EditionFrom(code, kRegisterFrom); }
bool IsCheckedBoringEdition(std::string_view code) {
  const EditionRow* row = FindRow("BORING\\BORING.XML", code);
  return row != nullptr && row->ruleTable != nullptr;
}
bool HasCorvFolderFlags(std::string_view indexCode) {
  const bool index = IsRegistryEdition("INDEX_C.XML", indexCode) || IsRegistryEdition("INDEX_D.XML", indexCode);
  return index && EditionFrom(indexCode, kCorvFolderFlagsFrom);
}
bool ReadsP2zDrawings(std::string_view layerCode) {
  const LayerRuleEdition* row = FindLayerEdition(kDrawingLayers, layerCode);
  return row != nullptr && row->readsP2z;
}
bool HasLongDrawingNames(std::string_view layerCode) {
  const LayerRuleEdition* row = FindLayerEdition(kDrawingLayers, layerCode);
  return row != nullptr && row->longNames;
}
bool ReadsP2zSurveyDrawings(std::string_view layerCode) {
  const LayerRuleEdition* row = FindLayerEdition(kSurveyLayers, layerCode);
  return row != nullptr && row->readsP2z;
}
bool HasOpenReports(std::string_view code) { return EditionFrom(code, kOpenReportsFrom); }
bool HasOrderDrawingList(std::string_view indexCode) { return EditionFrom(indexCode, kOrderDrawingListFrom); }
bool IsReiwaEdition(std::string_view code) { return EditionFrom(code, kReiwaFrom); }
bool IsReiwaDrawingEdition(std::string_view code) { return EditionFrom(code, kReiwaDrawingFrom); }
bool HasMunicipalityBoxes(std::string_view indexCode) { return EditionFrom(indexCode, kMunicipalityBoxesFrom); }
bool HasCorvRules(std::string_view code) { return EditionFrom(code, kCorvRulesFrom); }
bool KeepsDesignOverviewItem(std::string_view indexCode) { return EditionBefore(indexCode, kDesignOverviewItemEnds); }
bool KeepsConstructionOverviewItem(std::string_view indexCode) {
  return EditionBefore(indexCode, kConstructionOverviewItemEnds);
}

}  // namespace editions
}  // namespace varnel::shared
