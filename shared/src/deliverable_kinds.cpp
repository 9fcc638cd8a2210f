#include "shared/deliverable_kinds.h"

#include "shared/boring_calls.h"
#include "shared/drawing_photo_exports.h"
#include "shared/survey_exports.h"

namespace varnel::shared {
namespace {

using F = PluginFamily;
namespace dp = drawing_photo;

// The exports of each kind. The typed ones are named by their declarations, so a renamed
// export breaks the build here.
constexpr std::string_view kReportExports[] = {"MSXMLParsingReport", "FileExistsCheckRep"};
constexpr std::string_view kOpenRepExports[] = {"MSXMLParsingOpenRep", "FileExistsCheckOpenRep"};
constexpr std::string_view kRegisterExports[] = {"MSXMLParsingRegister", "FileExistsCheckRegister"};
constexpr std::string_view kOthrsExports[] = {"MSXMLParsingOthrs", "FileExistsCheckOthrs"};
constexpr std::string_view kPlanExports[] = {"MSXMLParsingPlan", "FileExistsCheckPlan"};
constexpr std::string_view kMeetExports[] = {"MSXMLParsingMeet", "FileExistsCheckMeet"};
constexpr std::string_view kDrawingExports[] = {dp::kParseDrawing.name, dp::kFileExistsCheckDraw.name};
constexpr std::string_view kDrawingSExports[] = {dp::kParseDrawing.name, dp::kFileExistsCheckDrawS.name};
constexpr std::string_view kDrawingFExports[] = {dp::kParseDrawing.name, dp::kFileExistsCheckDrawF.name};
constexpr std::string_view kPhotoExports[] = {dp::kParsePhoto.name, dp::kFileExistsCheckPhoto.name};
constexpr std::string_view kSurveyExports[] = {
    survey::kParseSurvey.name,         survey::kParseSurveyOther.name,       survey::kParseSurveyDoc.name,
    survey::kFileExistsCheckSurv.name, survey::kFileExistsCheckSurvDoc.name, survey::kCrossCheckSurvey.name,
};

// FolderFileList entries, as the engine numbers them.
constexpr std::size_t kReportLists[] = {6, 7};
constexpr std::size_t kOpenRepLists[] = {8};
constexpr std::size_t kRegisterLists[] = {13};
constexpr std::size_t kOthrsLists[] = {15};
constexpr std::size_t kPlanLists[] = {14};
constexpr std::size_t kMeetLists[] = {12};
constexpr std::size_t kDrawingLists[] = {9};
constexpr std::size_t kDrawingSLists[] = {10};
constexpr std::size_t kDrawingFLists[] = {11};
constexpr std::size_t kPhotoLists[] = {4, 5};
constexpr std::size_t kBoringLists[] = {1, 2, 3, 17, 18, 19};
constexpr std::size_t kSurveyLists[] = {16};

constexpr CountedFolder kReportCounted[] = {
    {"REPORT\\", "報告書フォルダ(REPORT)"},
    {"REPORT\\ORG\\", "報告書オリジナルフォルダ(REPORT/ORG)"},
};
constexpr CountedFolder kOpenRepCounted[] = {{"OPENREP\\", "公開用成果品フォルダ(OPENREP)"}};
constexpr CountedFolder kRegisterCounted[] = {{"REGISTER\\", "台帳フォルダ(REGISTER)"}};
constexpr CountedFolder kOthrsCounted[] = {{"OTHRS\\", "その他資料オリジナルフォルダ(OTHRS)"}};
constexpr CountedFolder kPlanCounted[] = {{"PLAN\\ORG\\", "施工計画書オリジナルフォルダ(PLAN/ORG)"}};
constexpr CountedFolder kMeetCounted[] = {{"MEET\\ORG\\", "打合せ簿オリジナルフォルダ(MEET/ORG)"}};
constexpr CountedFolder kDrawingCounted[] = {{"DRAWING\\", "図面フォルダ(DRAWING)"}};
constexpr CountedFolder kDrawingSCounted[] = {
    {"DRAWINGS\\", "発注図面フォルダ(DRAWINGS)"},
    {"DRAWINGS\\SPEC\\", "特記仕様書オリジナルファイルフォルダ(DRAWINGS/SPEC)"},
};
constexpr CountedFolder kDrawingFCounted[] = {{"DRAWINGF\\", "完成図面フォルダ(DRAWINGF)"}};
constexpr CountedFolder kPhotoCounted[] = {
    {"PHOTO\\PIC\\", "写真フォルダ(PHOTO/PIC)"},
    {"PHOTO\\DRA\\", "参考図フォルダ(PHOTO/DRA)"},
};
constexpr CountedFolder kBoringCounted[] = {
    {"BORING\\DATA\\", "ボーリング交換用データフォルダ(BORING/DATA)"},
    {"BORING\\LOG\\", "電子柱状図フォルダ(BORING/LOG)"},
    {"BORING\\DRA\\", "電子簡略柱状図フォルダ(BORING/DRA)"},
    {"BORING\\PIC\\", "コア写真フォルダ(BORING/PIC)"},
    {"BORING\\TEST\\", "土質試験及び地盤調査フォルダ(BORING/TEST)"},
    {"BORING\\OTHRS\\", "その他の地質調査資料フォルダ(BORING/OTHRS)"},
};
constexpr CountedFolder kSurveyCounted[] = {
    {"SURVEY\\KITEN\\", "基準点測量フォルダ(SURVEY/KITEN)"},
    {"SURVEY\\SUIJUN\\", "水準測量フォルダ(SURVEY/SUIJUN)"},
    {"SURVEY\\CHIKEI\\", "地形測量及び写真測量フォルダ(SURVEY/CHIKEI)"},
    {"SURVEY\\SGTN\\", "三次元点群測量フォルダ(SURVEY/SGTN)"},
    {"SURVEY\\ROSEN\\", "路線測量フォルダ(SURVEY/ROSEN)"},
    {"SURVEY\\KASEN\\", "河川測量フォルダ(SURVEY/KASEN)"},
    {"SURVEY\\YOUCHI\\", "用地測量フォルダ(SURVEY/YOUCHI)"},
    {"SURVEY\\OTHRSOYO\\", "その他応用フォルダ(SURVEY/OTHRSOYO)"},
    {"SURVEY\\DOC\\", "ドキュメントフォルダ(SURVEY/DOC)"},
};
constexpr CountedFolder kCorvCounted[] = {{"CORV\\", "Corvataフォルダ(CORV)"}};
constexpr CountedFolder kBimCimCounted[] = {{"BIMCIM\\", "BIMCIMフォルダ(BIMCIM)"}};

constexpr ListedFile kReportListed[] = {
    {"REPORT\\REPORT.XML", "報告書管理ファイル(REPORT\\REPORT.XML)", "報告書管理ファイル(REPORT\\REPORT.XML)"}};
constexpr ListedFile kOpenRepListed[] = {{"OPENREP\\OPENREP.XML", "公開用成果品管理ファイル(OPENREP\\OPENREP.XML)",
                                          "公開用成果品管理ファイル(OPENREP\\OPENREP.XML)"}};
// The main program's grid has always named this one without its folder.
constexpr ListedFile kRegisterListed[] = {
    {"REGISTER\\REGISTER.XML", "台帳管理ファイル(REGISTER.XML)", "台帳管理ファイル(REGISTER\\REGISTER.XML)"}};
constexpr ListedFile kOthrsListed[] = {
    {"OTHRS\\OTHRS.XML", "その他管理ファイル(OTHRS\\OTHRS.XML)", "その他管理ファイル(OTHRS\\OTHRS.XML)"}};
constexpr ListedFile kPlanListed[] = {
    {"PLAN\\PLAN.XML", "施工計画書管理ファイル(PLAN\\PLAN.XML)", "施工計画書管理ファイル(PLAN\\PLAN.XML)"}};
constexpr ListedFile kMeetListed[] = {
    {"MEET\\MEET.XML", "打合せ簿管理ファイル(MEET\\MEET.XML)", "打合せ簿管理ファイル(MEET\\MEET.XML)"}};
constexpr ListedFile kDrawingListed[] = {
    {"DRAWING\\DRAWING.XML", "図面管理ファイル(DRAWING\\DRAWING.XML)", "図面管理ファイル(DRAWING\\DRAWING.XML)"}};
constexpr ListedFile kDrawingSListed[] = {{"DRAWINGS\\DRAWINGS.XML", "発注図面管理ファイル(DRAWINGS\\DRAWINGS.XML)",
                                           "発注図面管理ファイル(DRAWINGS\\DRAWINGS.XML)"}};
constexpr ListedFile kDrawingFListed[] = {{"DRAWINGF\\DRAWINGF.XML", "完成図面管理ファイル(DRAWINGF\\DRAWINGF.XML)",
                                           "完成図面管理ファイル(DRAWINGF\\DRAWINGF.XML)"}};
constexpr ListedFile kPhotoListed[] = {
    {"PHOTO\\PHOTO.XML", "写真管理ファイル(PHOTO\\PHOTO.XML)", "写真管理ファイル(PHOTO\\PHOTO.XML)"}};
constexpr ListedFile kBoringListed[] = {
    {"BORING\\BORING.XML", "地質情報管理ファイル(BORING\\BORING.XML)", "地質情報管理ファイル(BORING\\BORING.XML)"},
    {"BORING\\PIC\\COREPIC.XML", "　　コア写真管理ファイル(BORING\\PIC\\COREPIC.XML)",
     "コア写真管理ファイル(BORING\\PIC\\COREPIC.XML)"},
    {"BORING\\TEST\\GRNDTST.XML", "　　土質試験結果及び地盤調査管理ファイル(BORING\\TEST\\GRNDTST.XML)",
     "土質試験結果及び地盤調査管理ファイル(BORING\\TEST\\GRNDTST.XML)"},
    {"BORING\\OTHRS\\OTHRFLS.XML", "　　その他管理ファイル(BORING\\OTHRS\\OTHRFLS.XML)",
     "その他管理ファイル(BORING\\OTHRS\\OTHRFLS.XML)"},
};
constexpr ListedFile kSurveyListed[] = {
    {"SURVEY\\SURVEY.XML", "測量管理ファイル(SURVEY\\SURVEY.XML)", "測量管理ファイル(SURVEY\\SURVEY.XML)"},
    {"SURVEY\\KITEN\\SURV_KTN.XML", "　　測量成果ファイル_基準点(SURVEY\\KITEN\\SURV_KTN.XML)",
     "測量成果ファイル_基準点(SURVEY\\KITEN\\SURV_KTN.XML)"},
    {"SURVEY\\SUIJUN\\SURV_SJN.XML", "　　測量成果ファイル_水準(SURVEY\\SUIJUN\\SURV_SJN.XML)",
     "測量成果ファイル_水準(SURVEY\\SUIJUN\\SURV_SJN.XML)"},
    {"SURVEY\\CHIKEI\\SURV_CHI.XML", "　　測量成果ファイル_地形及び写真(SURVEY\\CHIKEI\\SURV_CHI.XML)",
     "測量成果ファイル_地形及び写真(SURVEY\\CHIKEI\\SURV_CHI.XML)"},
    {"SURVEY\\SGTN\\SURV_SGT.XML", "　　測量成果ファイル_三次元点群(SURVEY\\SGTN\\SURV_SGT.XML)",
     "測量成果ファイル_三次元点群(SURVEY\\SGTN\\SURV_SGT.XML)"},
    {"SURVEY\\ROSEN\\SURV_RSN.XML", "　　測量成果ファイル_路線(SURVEY\\ROSEN\\SURV_RSN.XML)",
     "測量成果ファイル_路線(SURVEY\\ROSEN\\SURV_RSN.XML)"},
    {"SURVEY\\KASEN\\SURV_KSN.XML", "　　測量成果ファイル_河川(SURVEY\\KASEN\\SURV_KSN.XML)",
     "測量成果ファイル_河川(SURVEY\\KASEN\\SURV_KSN.XML)"},
    {"SURVEY\\YOUCHI\\SURV_YCH.XML", "　　測量成果ファイル_用地(SURVEY\\YOUCHI\\SURV_YCH.XML)",
     "測量成果ファイル_用地(SURVEY\\YOUCHI\\SURV_YCH.XML)"},
    {"SURVEY\\OTHRSOYO\\SURV_OYO.XML", "　　測量成果ファイル_その他応用(SURVEY\\OTHRSOYO\\SURV_OYO.XML)",
     "測量成果ファイル_その他応用(SURVEY\\OTHRSOYO\\SURV_OYO.XML)"},
    {"SURVEY\\DOC\\SURV_DOC.XML", "　　測量成果ファイル_ドキュメント(SURVEY\\DOC\\SURV_DOC.XML)",
     "測量成果ファイル_ドキュメント(SURVEY\\DOC\\SURV_DOC.XML)"},
};

// Filtered by job kind this is each kind's order: REPORT, OPENREP, REGISTER, DRAWING ... for
// design work, REGISTER, OTHRS, PLAN ... for construction.
constexpr DeliverableKind kKinds[] = {
    {.folder = "REPORT", .managementXml = "REPORT\\REPORT.XML", .dtdPattern = "REPORT\\REP??.DTD",
     .inConstruction = false, .inDesign = true, .constructionFamily = F::None, .designFamily = F::Design,
     .exports = kReportExports, .folderLists = kReportLists, .counted = kReportCounted, .listed = kReportListed,
     .standardsCaption = "報告書管理(REPORT.XML)", .reportStandardsCaption = "報告書管理（REPORT.XML）"},
    {.folder = "OPENREP", .managementXml = "OPENREP\\OPENREP.XML", .dtdPattern = "OPENREP\\OPENREP??.DTD",
     .inConstruction = false, .inDesign = true, .constructionFamily = F::None, .designFamily = F::Design,
     .exports = kOpenRepExports, .folderLists = kOpenRepLists, .counted = kOpenRepCounted, .listed = kOpenRepListed,
     .standardsCaption = "公開用成果品管理(OPENREP.XML)", .reportStandardsCaption = "公開用成果品管理（OPENREP.XML）"},
    // Each job kind has its own register DTDs (REGISTER0n, REGISTERD0n).
    {.folder = "REGISTER", .managementXml = "REGISTER\\REGISTER.XML", .dtdPattern = "REGISTER\\REGISTER*.DTD",
     .inConstruction = true, .inDesign = true, .constructionFamily = F::Construction, .designFamily = F::Design,
     .exports = kRegisterExports, .folderLists = kRegisterLists, .counted = kRegisterCounted,
     .listed = kRegisterListed, .standardsCaption = "台帳管理(REGISTER.XML)",
     .reportStandardsCaption = "台帳管理（REGISTER.XML）"},
    {.folder = "OTHRS", .managementXml = "OTHRS\\OTHRS.XML", .dtdPattern = "OTHRS\\OTHRS??.DTD",
     .inConstruction = true, .inDesign = false, .constructionFamily = F::Construction, .designFamily = F::None,
     .exports = kOthrsExports, .folderLists = kOthrsLists, .counted = kOthrsCounted, .listed = kOthrsListed,
     .standardsCaption = "その他管理(OTHRS.XML)", .reportStandardsCaption = "その他管理（OTHRS.XML）"},
    {.folder = "PLAN", .managementXml = "PLAN\\PLAN.XML", .dtdPattern = "PLAN\\PLAN??.DTD", .inConstruction = true,
     .inDesign = false, .constructionFamily = F::Construction, .designFamily = F::None, .exports = kPlanExports,
     .folderLists = kPlanLists, .counted = kPlanCounted, .listed = kPlanListed,
     .standardsCaption = "施工計画管理(PLAN.XML)", .reportStandardsCaption = "施工計画管理（PLAN.XML）"},
    {.folder = "MEET", .managementXml = "MEET\\MEET.XML", .dtdPattern = "MEET\\MEET??.DTD", .inConstruction = true,
     .inDesign = false, .constructionFamily = F::Construction, .designFamily = F::None, .exports = kMeetExports,
     .folderLists = kMeetLists, .counted = kMeetCounted, .listed = kMeetListed,
     .standardsCaption = "打合せ簿管理(MEET.XML)", .reportStandardsCaption = "打合せ簿管理（MEET.XML）"},
    {.folder = "DRAWING", .managementXml = "DRAWING\\DRAWING.XML", .dtdPattern = "DRAWING\\DRAW??.DTD",
     .inConstruction = false, .inDesign = true, .constructionFamily = F::None, .designFamily = F::Drawing,
     .exports = kDrawingExports, .folderLists = kDrawingLists, .counted = kDrawingCounted, .listed = kDrawingListed,
     .standardsCaption = "図面管理(DRAWING.XML)", .reportStandardsCaption = "図面管理（DRAWING.XML）"},
    {.folder = "DRAWINGS", .managementXml = "DRAWINGS\\DRAWINGS.XML", .dtdPattern = "DRAWINGS\\DRAW??.DTD",
     .inConstruction = true, .inDesign = false, .constructionFamily = F::Drawing, .designFamily = F::None,
     .exports = kDrawingSExports, .folderLists = kDrawingSLists, .counted = kDrawingSCounted,
     .listed = kDrawingSListed, .standardsCaption = "発注図面管理(DRAWINGS.XML)",
     .reportStandardsCaption = "発注管理（DRAWINGS.XML）"},
    {.folder = "DRAWINGF", .managementXml = "DRAWINGF\\DRAWINGF.XML", .dtdPattern = "DRAWINGF\\DRAW??.DTD",
     .inConstruction = true, .inDesign = false, .constructionFamily = F::Drawing, .designFamily = F::None,
     .exports = kDrawingFExports, .folderLists = kDrawingFLists, .counted = kDrawingFCounted,
     .listed = kDrawingFListed, .standardsCaption = "完成図面管理(DRAWINGF.XML)",
     .reportStandardsCaption = "完成管理（DRAWINGF.XML）"},
    {.folder = "PHOTO", .managementXml = "PHOTO\\PHOTO.XML", .dtdPattern = "PHOTO\\PHOTO??.DTD",
     .inConstruction = true, .inDesign = true, .constructionFamily = F::Photo, .designFamily = F::Photo,
     .exports = kPhotoExports, .folderLists = kPhotoLists, .counted = kPhotoCounted, .listed = kPhotoListed,
     .standardsCaption = "写真管理(PHOTO.XML)", .reportStandardsCaption = "写真管理（PHOTO.XML）"},
    {.folder = "BORING", .managementXml = "BORING\\BORING.XML", .dtdPattern = "BORING\\BRG????.DTD",
     .inConstruction = true, .inDesign = true, .constructionFamily = F::Boring, .designFamily = F::Boring,
     .exports = boring::kExportNames, .folderLists = kBoringLists, .counted = kBoringCounted,
     .listed = kBoringListed, .standardsCaption = "地質管理(BORING.XML)",
     .reportStandardsCaption = "地質管理（BORING.XML）"},
    {.folder = "SURVEY", .managementXml = "SURVEY\\SURVEY.XML", .dtdPattern = "SURVEY\\SURVEY??.DTD",
     .inConstruction = false, .inDesign = true, .constructionFamily = F::None, .designFamily = F::Survey,
     .exports = kSurveyExports, .folderLists = kSurveyLists, .counted = kSurveyCounted, .listed = kSurveyListed,
     .standardsCaption = "測量管理(SURVEY.XML)", .reportStandardsCaption = "測量管理（SURVEY.XML）"},
    // Folders without a management file: counted, and named on the standards pages.
    {.folder = "CORV", .managementXml = "", .dtdPattern = "", .inConstruction = true, .inDesign = true,
     .constructionFamily = F::None, .designFamily = F::None, .exports = {}, .folderLists = {},
     .counted = kCorvCounted, .listed = {}, .standardsCaption = "CORV", .reportStandardsCaption = "CORV"},
    {.folder = "BIMCIM", .managementXml = "", .dtdPattern = "", .inConstruction = true, .inDesign = true,
     .constructionFamily = F::None, .designFamily = F::None, .exports = {}, .folderLists = {},
     .counted = kBimCimCounted, .listed = {}, .standardsCaption = "BIMCIM", .reportStandardsCaption = "BIMCIM"},
};

// '?' one character, '*' any run of them.
bool Fits(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= text.size(); ++skip) {
      if (Fits(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  if (text.empty() || (pattern.front() != '?' && pattern.front() != text.front())) return false;
  return Fits(pattern.substr(1), text.substr(1));
}

}  // namespace

std::span<const DeliverableKind> DeliverableKinds() { return kKinds; }

JobKind JobKindOf(std::string_view checkKind) { return checkKind == "D" ? JobKind::Design : JobKind::Construction; }

std::vector<const DeliverableKind*> KindsOf(JobKind job) {
  std::vector<const DeliverableKind*> kinds;
  for (const DeliverableKind& kind : kKinds) {
    if (HasKind(job, kind)) kinds.push_back(&kind);
  }
  return kinds;
}

const DeliverableKind* FindKind(std::string_view folder) {
  for (const DeliverableKind& kind : kKinds) {
    if (kind.folder == folder) return &kind;
  }
  return nullptr;
}

bool HasKind(JobKind job, const DeliverableKind& kind) {
  return job == JobKind::Design ? kind.inDesign : kind.inConstruction;
}

PluginFamily FamilyOf(JobKind job, const DeliverableKind& kind) {
  return job == JobKind::Design ? kind.designFamily : kind.constructionFamily;
}

bool FitsDtdPattern(const DeliverableKind& kind, std::string_view dtd) {
  return !kind.dtdPattern.empty() && Fits(kind.dtdPattern, dtd);
}

}  // namespace varnel::shared
