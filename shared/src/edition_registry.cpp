#include "shared/edition_registry.h"

#include "shared/edition.h"
#include "shared/edition_thresholds.h"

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
    {'D', "SURVEY\\KITEN\\SURV_KTN.XML", "SURVEY\\KITEN", "SURVEY\\KITEN\\SURV_KTN.XML", kSurvKtn,
     PluginFamily::Survey},
    {'D', "SURVEY\\SUIJUN\\SURV_SJN.XML", "SURVEY\\SUIJUN", "SURVEY\\SUIJUN\\SURV_SJN.XML", kSurvSjn,
     PluginFamily::Survey},
    {'D', "SURVEY\\CHIKEI\\SURV_CHI.XML", "SURVEY\\CHIKEI", "SURVEY\\CHIKEI\\SURV_CHI.XML", kSurvChi,
     PluginFamily::Survey},
    {'D', "SURVEY\\SGTN\\SURV_SGT.XML", "SURVEY\\SGTN", "SURVEY\\SGTN\\SURV_SGT.XML", kSurvSgt, PluginFamily::Survey},
    {'D', "SURVEY\\ROSEN\\SURV_RSN.XML", "SURVEY\\ROSEN", "SURVEY\\ROSEN\\SURV_RSN.XML", kSurvRsn,
     PluginFamily::Survey},
    {'D', "SURVEY\\KASEN\\SURV_KSN.XML", "SURVEY\\KASEN", "SURVEY\\KASEN\\SURV_KSN.XML", kSurvKsn,
     PluginFamily::Survey},
    {'D', "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\YOUCHI", "SURVEY\\YOUCHI\\SURV_YCH.XML", kSurvYch,
     PluginFamily::Survey},
    {'D', "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\OTHRSOYO", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", kSurvOyo,
     PluginFamily::Survey},
    {'D', "SURVEY\\DOC\\SURV_DOC.XML", "SURVEY\\DOC", "SURVEY\\DOC\\SURV_DOC.XML", kSurvDoc, PluginFamily::Survey},
};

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

const EditionRow* FindEditionRow(std::string_view xmlPath, std::string_view code) {
  for (const auto& file : kFiles) {
    if (file.xmlPath != xmlPath) continue;
    for (const auto& row : file.editions) {
      if (row.edition == code) return &row;
    }
  }
  return nullptr;
}

bool IsRegistryEdition(std::string_view xmlPath, std::string_view code) {
  return FindEditionRow(xmlPath, code) != nullptr;
}

std::string DtdFileOf(std::string_view xmlPath, std::string_view code) {
  const EditionRow* row = FindEditionRow(xmlPath, code);
  if (row == nullptr) return {};
  const std::string_view dtd = row->dtd;
  const auto slash = dtd.rfind('\\');
  return std::string(slash == std::string_view::npos ? dtd : dtd.substr(slash + 1));
}

std::string CorvNamingTable(std::string_view kind, std::string_view indexCode) {
  if (kind == "C") {
    return editions::HasCorvFolderFlags(Edition::Parse(indexCode)) ? "CORV_命名規則R0503_R0603.csv"
                                                                   : "CORV_命名規則R0303.csv";
  }
  if (indexCode == "R0503") return "CORV_命名規則R0503.csv";
  if (indexCode == "R0603" || indexCode == "R0802") return "CORV_命名規則R0603.csv";
  return "CORV_命名規則R0303.csv";
}

std::string PluginEditionOf(std::string_view xmlPath, const std::string& edition) {
  const EditionRow* row = FindEditionRow(xmlPath, edition);
  return row != nullptr ? row->servedBy : edition;
}

std::string PluginFor(PluginFamily family, const std::string& edition) {
  for (const auto& b : kPlugins) {
    if (b.family == family && edition == b.edition) return b.plugin;
  }
  return {};
}

}  // namespace varnel::shared
