/*
 * Holds the constant table kKinds, which describes each deliverable folder once: management file,
 * DTD pattern, exports, folder lists, counted folders, captions and result tabs, with separate
 * values for construction and design work. The small arrays before the table are what its entries
 * refer to, and the functions at the end answer questions from it. The table lives as long as the
 * program, so the pointers and references handed out stay valid. FindKind and FindKindFile build
 * an index on their first call and only read it afterwards.
 */
#include "shared/deliverable_kinds.h"

#include <algorithm>
#include <unordered_map>

#include "shared/boring_calls.h"
#include "shared/drawing_photo_exports.h"
#include "shared/edition_thresholds.h"
#include "shared/survey_exports.h"

namespace varnel::shared {
namespace {

using F = PluginFamily;
namespace dp = drawing_photo;

// The exports of each kind. The typed ones are named by their declarations, so a renamed
// export breaks the build here.
constexpr std::string_view kReportExports[] = {"MSXMLParsingReport", "FileExistsCheckRep"};
// These names are plain literals and appear again in kOpenRepListed, so a renamed export has to be
// changed in both places; no declaration used here would catch a mismatch.
constexpr std::string_view kOpenRepExports[] = {"MSXMLParsingOpenRep", "FileExistsCheckOpenRep"};
constexpr std::string_view kRegisterExports[] = {"MSXMLParsingRegister", "FileExistsCheckRegister"};
constexpr std::string_view kOthrsExports[] = {"MSXMLParsingOthrs", "FileExistsCheckOthrs"};
constexpr std::string_view kPlanExports[] = {"MSXMLParsingPlan", "FileExistsCheckPlan"};
constexpr std::string_view kMeetExports[] = {"MSXMLParsingMeet", "FileExistsCheckMeet"};
// The three drawing kinds share one parse export and differ in the existence export, so the parse
// name alone does not tell which drawing folder is meant.
constexpr std::string_view kDrawingExports[] = {dp::kParseDrawing.name, dp::kFileExistsCheckDraw.name};
constexpr std::string_view kDrawingSExports[] = {dp::kParseDrawing.name, dp::kFileExistsCheckDrawS.name};
constexpr std::string_view kDrawingFExports[] = {dp::kParseDrawing.name, dp::kFileExistsCheckDrawF.name};
constexpr std::string_view kPhotoExports[] = {dp::kParsePhoto.name, dp::kFileExistsCheckPhoto.name};
// The cross-check belongs to no single file, so kSurveyListed does not name it; this array is the
// place in the table where it appears.
constexpr std::string_view kSurveyExports[] = {
    survey::kParseSurvey.name,         survey::kParseSurveyOther.name,       survey::kParseSurveyDoc.name,
    survey::kFileExistsCheckSurv.name, survey::kFileExistsCheckSurvDoc.name, survey::kCrossCheckSurvey.name,
};

// The folder lists each existence export reads.
constexpr FolderList kReportLists[] = {kListReport, kListReportOrg};
constexpr FolderList kOpenRepLists[] = {kListOpenRep};
constexpr FolderList kRegisterLists[] = {kListRegister};
constexpr FolderList kOthrsLists[] = {kListOthrsOrg};
constexpr FolderList kPlanLists[] = {kListPlanOrg};
constexpr FolderList kMeetLists[] = {kListMeetOrg};
constexpr FolderList kDrawingLists[] = {kListDrawing};
constexpr FolderList kDrawingSLists[] = {kListDrawingS};
constexpr FolderList kDrawingFLists[] = {kListDrawingF};
// One existence export reads both lists. FolderListsOf returns them in the order given here.
constexpr FolderList kPhotoLists[] = {kListPhotoPic, kListPhotoDra};
// BORING.XML accounts for three of the six boring lists; the three arrays that follow give one
// each to the core photo, soil test and other-material files.
constexpr FolderList kBoringLists[] = {kListBoringData, kListBoringLog, kListBoringDra};
constexpr FolderList kCorePicLists[] = {kListBoringPic};
constexpr FolderList kGroundTestLists[] = {kListBoringTest};
constexpr FolderList kBoringOtherLists[] = {kListBoringOthrs};
// Nine entries of kSurveyListed refer to this one list, which is why FolderListsOf has to drop
// duplicates.
constexpr FolderList kSurveyLists[] = {kListSurvey};

// The paths are relative and end in a backslash, while the labels show the same folder with
// forward slashes. REPORT and its ORG subfolder are separate entries, each with its own label.
constexpr CountedFolder kReportCounted[] = {
    {"REPORT\\", "報告書フォルダ(REPORT)"},
    {"REPORT\\ORG\\", "報告書オリジナルフォルダ(REPORT/ORG)"},
};
constexpr CountedFolder kOpenRepCounted[] = {{"OPENREP\\", "公開用成果品フォルダ(OPENREP)"}};
constexpr CountedFolder kRegisterCounted[] = {{"REGISTER\\", "台帳フォルダ(REGISTER)"}};
constexpr CountedFolder kOthrsCounted[] = {{"OTHRS\\", "その他資料オリジナルフォルダ(OTHRS)"}};
// Only the ORG subfolder is an entry here, although the management file PLAN.XML lies one level
// higher. MEET follows the same scheme.
constexpr CountedFolder kPlanCounted[] = {{"PLAN\\ORG\\", "施工計画書オリジナルフォルダ(PLAN/ORG)"}};
constexpr CountedFolder kMeetCounted[] = {{"MEET\\ORG\\", "打合せ簿オリジナルフォルダ(MEET/ORG)"}};
constexpr CountedFolder kDrawingCounted[] = {{"DRAWING\\", "図面フォルダ(DRAWING)"}};
// The order drawings have a second entry for the specification folder SPEC; the final drawings in
// kDrawingFCounted have none.
constexpr CountedFolder kDrawingSCounted[] = {
    {"DRAWINGS\\", "発注図面フォルダ(DRAWINGS)"},
    {"DRAWINGS\\SPEC\\", "特記仕様書オリジナルファイルフォルダ(DRAWINGS/SPEC)"},
};
constexpr CountedFolder kDrawingFCounted[] = {{"DRAWINGF\\", "完成図面フォルダ(DRAWINGF)"}};
// PHOTO itself is not an entry, only its two subfolders.
constexpr CountedFolder kPhotoCounted[] = {
    {"PHOTO\\PIC\\", "写真フォルダ(PHOTO/PIC)"},
    {"PHOTO\\DRA\\", "参考図フォルダ(PHOTO/DRA)"},
};
// The six folders stand in the same order as the lists that FolderListsOf collects for BORING:
// DATA, LOG, DRA, PIC, TEST, OTHRS.
constexpr CountedFolder kBoringCounted[] = {
    {"BORING\\DATA\\", "ボーリング交換用データフォルダ(BORING/DATA)"},
    {"BORING\\LOG\\", "電子柱状図フォルダ(BORING/LOG)"},
    {"BORING\\DRA\\", "電子簡略柱状図フォルダ(BORING/DRA)"},
    {"BORING\\PIC\\", "コア写真フォルダ(BORING/PIC)"},
    {"BORING\\TEST\\", "土質試験及び地盤調査フォルダ(BORING/TEST)"},
    {"BORING\\OTHRS\\", "その他の地質調査資料フォルダ(BORING/OTHRS)"},
};
// SGTN, OTHRSOYO and DOC stand here without an edition test, whereas their files in kSurveyListed
// carry one. A caller that wants only the folders of one edition cannot tell that from these
// entries.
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
// CORV and BIMCIM have no management file and no exports, so this folder entry and the captions
// are all that their kinds provide.
constexpr CountedFolder kCorvCounted[] = {{"CORV\\", "Corvataフォルダ(CORV)"}};
constexpr CountedFolder kBimCimCounted[] = {{"BIMCIM\\", "BIMCIMフォルダ(BIMCIM)"}};

// The values are positional: path, two captions, parse export, existence export, folder lists.
// Several neighbours have the same type, so a member inserted or swapped in ListedFile could shift
// the strings without a compile error. The path is also the key of FindKindFile and must match
// what callers pass, character for character.
constexpr ListedFile kReportListed[] = {{"REPORT\\REPORT.XML", "報告書管理ファイル(REPORT\\REPORT.XML)",
                                         "報告書管理ファイル(REPORT\\REPORT.XML)", "MSXMLParsingReport",
                                         "FileExistsCheckRep", kReportLists}};
constexpr ListedFile kOpenRepListed[] = {{"OPENREP\\OPENREP.XML", "公開用成果品管理ファイル(OPENREP\\OPENREP.XML)",
                                          "公開用成果品管理ファイル(OPENREP\\OPENREP.XML)", "MSXMLParsingOpenRep",
                                          "FileExistsCheckOpenRep", kOpenRepLists}};
// The main program's grid has always named this one without its folder.
constexpr ListedFile kRegisterListed[] = {{"REGISTER\\REGISTER.XML", "台帳管理ファイル(REGISTER.XML)",
                                           "台帳管理ファイル(REGISTER\\REGISTER.XML)", "MSXMLParsingRegister",
                                           "FileExistsCheckRegister", kRegisterLists}};
constexpr ListedFile kOthrsListed[] = {{"OTHRS\\OTHRS.XML", "その他管理ファイル(OTHRS\\OTHRS.XML)",
                                        "その他管理ファイル(OTHRS\\OTHRS.XML)", "MSXMLParsingOthrs",
                                        "FileExistsCheckOthrs", kOthrsLists}};
constexpr ListedFile kPlanListed[] = {{"PLAN\\PLAN.XML", "施工計画書管理ファイル(PLAN\\PLAN.XML)",
                                       "施工計画書管理ファイル(PLAN\\PLAN.XML)", "MSXMLParsingPlan",
                                       "FileExistsCheckPlan", kPlanLists}};
constexpr ListedFile kMeetListed[] = {{"MEET\\MEET.XML", "打合せ簿管理ファイル(MEET\\MEET.XML)",
                                       "打合せ簿管理ファイル(MEET\\MEET.XML)", "MSXMLParsingMeet",
                                       "FileExistsCheckMeet", kMeetLists}};
// The export names come from the typed declarations here, so this entry and kDrawingExports cannot
// drift apart in spelling.
constexpr ListedFile kDrawingListed[] = {{"DRAWING\\DRAWING.XML", "図面管理ファイル(DRAWING\\DRAWING.XML)",
                                          "図面管理ファイル(DRAWING\\DRAWING.XML)", dp::kParseDrawing.name,
                                          dp::kFileExistsCheckDraw.name, kDrawingLists}};
// Parsed by the same export as DRAWING.XML, but looked up with its own existence export and its
// own folder list.
constexpr ListedFile kDrawingSListed[] = {{"DRAWINGS\\DRAWINGS.XML", "発注図面管理ファイル(DRAWINGS\\DRAWINGS.XML)",
                                           "発注図面管理ファイル(DRAWINGS\\DRAWINGS.XML)", dp::kParseDrawing.name,
                                           dp::kFileExistsCheckDrawS.name, kDrawingSLists}};
constexpr ListedFile kDrawingFListed[] = {{"DRAWINGF\\DRAWINGF.XML", "完成図面管理ファイル(DRAWINGF\\DRAWINGF.XML)",
                                           "完成図面管理ファイル(DRAWINGF\\DRAWINGF.XML)", dp::kParseDrawing.name,
                                           dp::kFileExistsCheckDrawF.name, kDrawingFLists}};
constexpr ListedFile kPhotoListed[] = {{"PHOTO\\PHOTO.XML", "写真管理ファイル(PHOTO\\PHOTO.XML)",
                                        "写真管理ファイル(PHOTO\\PHOTO.XML)", dp::kParsePhoto.name,
                                        dp::kFileExistsCheckPhoto.name, kPhotoLists}};
// The first caption of each subordinate file starts with two full-width spaces, which indent it
// below BORING.XML; the second caption is the same text without them. Code that compares captions
// has to use the matching one.
constexpr ListedFile kBoringListed[] = {
    {"BORING\\BORING.XML", "地質情報管理ファイル(BORING\\BORING.XML)", "地質情報管理ファイル(BORING\\BORING.XML)",
     boring::kParseBoring.name, boring::kExistsBoring.name, kBoringLists},
    {"BORING\\PIC\\COREPIC.XML", "　　コア写真管理ファイル(BORING\\PIC\\COREPIC.XML)",
     "コア写真管理ファイル(BORING\\PIC\\COREPIC.XML)", boring::kParseCorepic.name, boring::kExistsCorepic.name,
     kCorePicLists},
    {"BORING\\TEST\\GRNDTST.XML", "　　土質試験結果及び地盤調査管理ファイル(BORING\\TEST\\GRNDTST.XML)",
     "土質試験結果及び地盤調査管理ファイル(BORING\\TEST\\GRNDTST.XML)", boring::kParseGrndtst.name,
     boring::kExistsGrndtst.name, kGroundTestLists},
    {"BORING\\OTHRS\\OTHRFLS.XML", "　　その他管理ファイル(BORING\\OTHRS\\OTHRFLS.XML)",
     "その他管理ファイル(BORING\\OTHRS\\OTHRFLS.XML)", boring::kParseOthrfls.name, boring::kExistsOthrfls.name,
     kBoringOtherLists},
};
// Parsed only for the editions before the per-test lists; its documents are in no list.
constexpr ListedFile kBoringUnlisted[] = {
    {.xmlPath = "BORING\\TEST\\STLIST.XML",
     .parseExport = boring::kParseStlist.name,
     .parsedIn = [](const Edition& edition) { return !editions::HasSoilTestLists(edition); }}};
// Each survey result file is parsed by the one export of the others and looked up in the one
// survey list, but for the documents.
constexpr ListedFile kSurveyListed[] = {
    {"SURVEY\\SURVEY.XML", "測量管理ファイル(SURVEY\\SURVEY.XML)", "測量管理ファイル(SURVEY\\SURVEY.XML)",
     survey::kParseSurvey.name},
    {"SURVEY\\KITEN\\SURV_KTN.XML", "　　測量成果ファイル_基準点(SURVEY\\KITEN\\SURV_KTN.XML)",
     "測量成果ファイル_基準点(SURVEY\\KITEN\\SURV_KTN.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, nullptr, nullptr, "基準点測量サブフォルダ",
     "基準点測量成果管理ファイル"},
    {"SURVEY\\SUIJUN\\SURV_SJN.XML", "　　測量成果ファイル_水準(SURVEY\\SUIJUN\\SURV_SJN.XML)",
     "測量成果ファイル_水準(SURVEY\\SUIJUN\\SURV_SJN.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, nullptr, nullptr, "水準測量サブフォルダ",
     "水準測量成果管理ファイル"},
    {"SURVEY\\CHIKEI\\SURV_CHI.XML", "　　測量成果ファイル_地形及び写真(SURVEY\\CHIKEI\\SURV_CHI.XML)",
     "測量成果ファイル_地形及び写真(SURVEY\\CHIKEI\\SURV_CHI.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, nullptr, nullptr, "地形測量及び写真測量サブフォルダ",
     "地形測量及び写真測量成果管理ファイル"},
    {"SURVEY\\SGTN\\SURV_SGT.XML", "　　測量成果ファイル_三次元点群(SURVEY\\SGTN\\SURV_SGT.XML)",
     "測量成果ファイル_三次元点群(SURVEY\\SGTN\\SURV_SGT.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, editions::SurveyHasSgtnFolder, nullptr,
     "三次元点群測量サブフォルダ", "三次元点群測量成果管理ファイル"},
    {"SURVEY\\ROSEN\\SURV_RSN.XML", "　　測量成果ファイル_路線(SURVEY\\ROSEN\\SURV_RSN.XML)",
     "測量成果ファイル_路線(SURVEY\\ROSEN\\SURV_RSN.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, nullptr, nullptr, "路線測量サブフォルダ",
     "路線測量成果管理ファイル"},
    {"SURVEY\\KASEN\\SURV_KSN.XML", "　　測量成果ファイル_河川(SURVEY\\KASEN\\SURV_KSN.XML)",
     "測量成果ファイル_河川(SURVEY\\KASEN\\SURV_KSN.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, nullptr, nullptr, "河川測量サブフォルダ",
     "河川測量成果管理ファイル"},
    {"SURVEY\\YOUCHI\\SURV_YCH.XML", "　　測量成果ファイル_用地(SURVEY\\YOUCHI\\SURV_YCH.XML)",
     "測量成果ファイル_用地(SURVEY\\YOUCHI\\SURV_YCH.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, nullptr, nullptr, "用地測量サブフォルダ",
     "用地測量成果管理ファイル"},
    {"SURVEY\\OTHRSOYO\\SURV_OYO.XML", "　　測量成果ファイル_その他応用(SURVEY\\OTHRSOYO\\SURV_OYO.XML)",
     "測量成果ファイル_その他応用(SURVEY\\OTHRSOYO\\SURV_OYO.XML)", survey::kParseSurveyOther.name,
     survey::kFileExistsCheckSurv.name, kSurveyLists, editions::SurveyHasH2012Layout, nullptr,
     "その他の応用測量サブフォルダ", "その他の応用測量管理ファイル"},
    {"SURVEY\\DOC\\SURV_DOC.XML", "　　測量成果ファイル_ドキュメント(SURVEY\\DOC\\SURV_DOC.XML)",
     "測量成果ファイル_ドキュメント(SURVEY\\DOC\\SURV_DOC.XML)", survey::kParseSurveyDoc.name,
     survey::kFileExistsCheckSurvDoc.name, kSurveyLists, editions::SurveyHasH2012Layout, nullptr,
     "ドキュメントサブフォルダ", "ドキュメント管理ファイル"},
};

// The result sub-tabs' column widths.
constexpr int kReportWidths[] = {100, 100, 150, 150, 120, 50};
constexpr int kOpenRepWidths[] = {100, 150, 150, 120, 50};
// REGISTER uses these four widths for both its construction and its design tab.
constexpr int kRegisterWidths[] = {100, 150, 150, 150};
constexpr int kOthrsWidths[] = {100, 150, 150, 150, 50};
// Shared by the PLAN and MEET tabs, so a change here alters both grids.
constexpr int kOriginalsWidths[] = {100, 150, 150, 50};
constexpr int kDrawingDWidths[] = {100, 200, 120, 50};
// The construction drawings have one width more than kDrawingDWidths: an extra 150 in second
// place, the others being equal.
constexpr int kDrawingCWidths[] = {100, 150, 200, 120, 50};
// Used by the construction and the design tab of PHOTO alike; kBoringWidths is shared in the same
// way.
constexpr int kPhotoWidths[] = {100, 100, 100, 100, 100, 50};
constexpr int kBoringWidths[] = {100, 150, 150, 50};
constexpr int kSurveyWidths[] = {80, 80, 75, 150, 100, 50};
// The order and the final drawings share one sub-tab.
constexpr ResultTab kDrawingCTab = {"TabSheetC4", "SGridC4", "図面", kDrawingCWidths};

// Filtered by job kind this is each kind's order: REPORT, OPENREP, REGISTER, DRAWING ... for
// design work, REGISTER, OTHRS, PLAN ... for construction.
constexpr DeliverableKind kKinds[] = {
    {.folder = "REPORT",
     .managementXml = "REPORT\\REPORT.XML",
     .dtdPattern = "REPORT\\REP??.DTD",
     .inConstruction = false,
     .inDesign = true,
     .constructionFamily = F::None,
     .designFamily = F::Design,
     .exports = kReportExports,
     .counted = kReportCounted,
     .listed = kReportListed,
     .standardsCaption = "報告書管理(REPORT.XML)",
     .reportStandardsCaption = "報告書管理（REPORT.XML）",
     .designTab = {"TabSheetD1", "SGridD1", "報告書", kReportWidths}},
    {.folder = "OPENREP",
     .managementXml = "OPENREP\\OPENREP.XML",
     .dtdPattern = "OPENREP\\OPENREP??.DTD",
     .inConstruction = false,
     .inDesign = true,
     .constructionFamily = F::None,
     .designFamily = F::Design,
     .exports = kOpenRepExports,
     .counted = kOpenRepCounted,
     .listed = kOpenRepListed,
     .standardsCaption = "公開用成果品管理(OPENREP.XML)",
     .reportStandardsCaption = "公開用成果品管理（OPENREP.XML）",
     .declaredInDesign = editions::HasOpenReports,
     .designTab = {"TabSheetD7", "SGridD7", "公開用成果品", kOpenRepWidths}},
    // Each job kind has its own register DTDs (REGISTER0n, REGISTERD0n).
    {.folder = "REGISTER",
     .managementXml = "REGISTER\\REGISTER.XML",
     .dtdPattern = "REGISTER\\REGISTER*.DTD",
     .inConstruction = true,
     .inDesign = true,
     .constructionFamily = F::Construction,
     .designFamily = F::Design,
     .exports = kRegisterExports,
     .counted = kRegisterCounted,
     .listed = kRegisterListed,
     .standardsCaption = "台帳管理(REGISTER.XML)",
     .reportStandardsCaption = "台帳管理（REGISTER.XML）",
     .declaredInConstruction = editions::HasRegister,
     .declaredInDesign = editions::IsRegisterByKind,
     .constructionTab = {"TabSheetC7", "SGridC7", "台帳", kRegisterWidths},
     .designTab = {"TabSheetD6", "SGridD6", "台帳", kRegisterWidths}},
    {.folder = "OTHRS",
     .managementXml = "OTHRS\\OTHRS.XML",
     .dtdPattern = "OTHRS\\OTHRS??.DTD",
     .inConstruction = true,
     .inDesign = false,
     .constructionFamily = F::Construction,
     .designFamily = F::None,
     .exports = kOthrsExports,
     .counted = kOthrsCounted,
     .listed = kOthrsListed,
     .standardsCaption = "その他管理(OTHRS.XML)",
     .reportStandardsCaption = "その他管理（OTHRS.XML）",
     .constructionTab = {"TabSheetC5", "SGridC5", "その他", kOthrsWidths}},
    {.folder = "PLAN",
     .managementXml = "PLAN\\PLAN.XML",
     .dtdPattern = "PLAN\\PLAN??.DTD",
     .inConstruction = true,
     .inDesign = false,
     .constructionFamily = F::Construction,
     .designFamily = F::None,
     .exports = kPlanExports,
     .counted = kPlanCounted,
     .listed = kPlanListed,
     .standardsCaption = "施工計画管理(PLAN.XML)",
     .reportStandardsCaption = "施工計画管理（PLAN.XML）",
     .constructionTab = {"TabSheetC2", "SGridC2", "施工計画書", kOriginalsWidths}},
    {.folder = "MEET",
     .managementXml = "MEET\\MEET.XML",
     .dtdPattern = "MEET\\MEET??.DTD",
     .inConstruction = true,
     .inDesign = false,
     .constructionFamily = F::Construction,
     .designFamily = F::None,
     .exports = kMeetExports,
     .counted = kMeetCounted,
     .listed = kMeetListed,
     .standardsCaption = "打合せ簿管理(MEET.XML)",
     .reportStandardsCaption = "打合せ簿管理（MEET.XML）",
     .constructionTab = {"TabSheetC1", "SGridC1", "打合せ簿", kOriginalsWidths}},
    {.folder = "DRAWING",
     .managementXml = "DRAWING\\DRAWING.XML",
     .dtdPattern = "DRAWING\\DRAW??.DTD",
     .inConstruction = false,
     .inDesign = true,
     .constructionFamily = F::None,
     .designFamily = F::Drawing,
     .exports = kDrawingExports,
     .counted = kDrawingCounted,
     .listed = kDrawingListed,
     .standardsCaption = "図面管理(DRAWING.XML)",
     .reportStandardsCaption = "図面管理（DRAWING.XML）",
     .designTab = {"TabSheetD2", "SGridD2", "図面", kDrawingDWidths}},
    {.folder = "DRAWINGS",
     .managementXml = "DRAWINGS\\DRAWINGS.XML",
     .dtdPattern = "DRAWINGS\\DRAW??.DTD",
     .inConstruction = true,
     .inDesign = false,
     .constructionFamily = F::Drawing,
     .designFamily = F::None,
     .exports = kDrawingSExports,
     .counted = kDrawingSCounted,
     .listed = kDrawingSListed,
     .standardsCaption = "発注図面管理(DRAWINGS.XML)",
     .reportStandardsCaption = "発注管理（DRAWINGS.XML）",
     .constructionTab = kDrawingCTab},
    {.folder = "DRAWINGF",
     .managementXml = "DRAWINGF\\DRAWINGF.XML",
     .dtdPattern = "DRAWINGF\\DRAW??.DTD",
     .inConstruction = true,
     .inDesign = false,
     .constructionFamily = F::Drawing,
     .designFamily = F::None,
     .exports = kDrawingFExports,
     .counted = kDrawingFCounted,
     .listed = kDrawingFListed,
     .standardsCaption = "完成図面管理(DRAWINGF.XML)",
     .reportStandardsCaption = "完成管理（DRAWINGF.XML）",
     .constructionTab = kDrawingCTab},
    {.folder = "PHOTO",
     .managementXml = "PHOTO\\PHOTO.XML",
     .dtdPattern = "PHOTO\\PHOTO??.DTD",
     .inConstruction = true,
     .inDesign = true,
     .constructionFamily = F::Photo,
     .designFamily = F::Photo,
     .exports = kPhotoExports,
     .counted = kPhotoCounted,
     .listed = kPhotoListed,
     .standardsCaption = "写真管理(PHOTO.XML)",
     .reportStandardsCaption = "写真管理（PHOTO.XML）",
     .constructionTab = {"TabSheetC3", "SGridC3", "写真", kPhotoWidths},
     .designTab = {"TabSheetD3", "SGridD3", "写真", kPhotoWidths}},
    {.folder = "BORING",
     .managementXml = "BORING\\BORING.XML",
     .dtdPattern = "BORING\\BRG????.DTD",
     .inConstruction = true,
     .inDesign = true,
     .constructionFamily = F::Boring,
     .designFamily = F::Boring,
     .exports = boring::kExportNames,
     .counted = kBoringCounted,
     .listed = kBoringListed,
     .unlisted = kBoringUnlisted,
     .standardsCaption = "地質管理(BORING.XML)",
     .reportStandardsCaption = "地質管理（BORING.XML）",
     .constructionTab = {"TabSheetC6", "SGridC6", "地質", kBoringWidths},
     .designTab = {"TabSheetD4", "SGridD4", "地質", kBoringWidths}},
    {.folder = "SURVEY",
     .managementXml = "SURVEY\\SURVEY.XML",
     .dtdPattern = "SURVEY\\SURVEY??.DTD",
     .inConstruction = false,
     .inDesign = true,
     .constructionFamily = F::None,
     .designFamily = F::Survey,
     .exports = kSurveyExports,
     .counted = kSurveyCounted,
     .listed = kSurveyListed,
     .standardsCaption = "測量管理(SURVEY.XML)",
     .reportStandardsCaption = "測量管理（SURVEY.XML）",
     .designTab = {"TabSheetD5", "SGridD5", "測量", kSurveyWidths}},
    // Folders without a management file: counted, and named on the standards pages.
    {.folder = "CORV",
     .managementXml = "",
     .dtdPattern = "",
     .inConstruction = true,
     .inDesign = true,
     .constructionFamily = F::None,
     .designFamily = F::None,
     .exports = {},
     .counted = kCorvCounted,
     .listed = {},
     .standardsCaption = "CORV",
     .reportStandardsCaption = "CORV"},
    {.folder = "BIMCIM",
     .managementXml = "",
     .dtdPattern = "",
     .inConstruction = true,
     .inDesign = true,
     .constructionFamily = F::None,
     .designFamily = F::None,
     .exports = {},
     .counted = kBimCimCounted,
     .listed = {},
     .standardsCaption = "BIMCIM",
     .reportStandardsCaption = "BIMCIM"},
};

// '?' one character, '*' any run of them.
bool Fits(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  // Tries the rest of the pattern at each possible end of the run. For \"REGISTER\\REGISTER*.DTD\"
  // and \"REGISTER\\REGISTERD05.DTD\", the star meets \"D05.DTD\"; skips 0, 1 and 2 fail, and skip
  // 3 leaves \".DTD\", which fits.
  if (pattern.front() == '*') {
    // The bound includes text.size(), so the star may also swallow everything that is left; substr
    // at exactly that position gives an empty view and does not throw.
    for (std::size_t skip = 0; skip <= text.size(); ++skip) {
      if (Fits(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  // The emptiness test must come first, because front() on an empty view is undefined and because
  // '?' needs a character to consume. The comparison is bytewise and case-sensitive: \".dtd\" does
  // not fit \".DTD\", and a multi-byte UTF-8 character needs several '?'.
  if (text.empty() || (pattern.front() != '?' && pattern.front() != text.front())) return false;
  // Each recursive call drops one pattern character, so the depth is bounded by the pattern's
  // length. The patterns in kKinds hold at most one star, which keeps the retries few.
  return Fits(pattern.substr(1), text.substr(1));
}

}  // namespace

// The span views the static table itself, in table order; nothing is copied.
std::span<const DeliverableKind> DeliverableKinds() { return kKinds; }

// Only the exact text \"D\" means design work. Anything else, including an empty string or \"d\",
// counts as construction.
JobKind JobKindOf(std::string_view checkKind) { return checkKind == "D" ? JobKind::Design : JobKind::Construction; }

// Keeps the table order, so rearranging kKinds rearranges what callers get. Design gives nine
// kinds, from REPORT, OPENREP, REGISTER and DRAWING to CORV and BIMCIM; construction gives ten,
// starting with REGISTER, OTHRS and PLAN.
std::vector<const DeliverableKind*> KindsOf(JobKind job) {
  std::vector<const DeliverableKind*> kinds;
  for (const DeliverableKind& kind : kKinds) {
    // The loop variable must be a reference: the address of a copy would dangle once the iteration
    // ends.
    if (HasKind(job, kind)) kinds.push_back(&kind);
  }
  return kinds;
}

// The folder name must match exactly, in upper case and without a trailing backslash: \"REPORT\"
// finds its entry, \"REPORT\\\" gives null. Callers have to test for null.
const DeliverableKind* FindKind(std::string_view folder) {
  // Built once, on the first call; the language makes that initialisation thread-safe, and later
  // calls only read the map. The keys are views of the table's literals, so they outlive the map.
  static const auto byFolder = [] {
    std::unordered_map<std::string_view, const DeliverableKind*> index;
    for (const DeliverableKind& kind : kKinds) index.emplace(kind.folder, &kind);
    return index;
  }();
  const auto it = byFolder.find(folder);
  return it == byFolder.end() ? nullptr : it->second;
}

// Finds the kind and the file entry together from a management file's full relative path, such as
// \"BORING\\PIC\\COREPIC.XML\", which leads to the BORING kind and its second listed file. An
// unknown path gives a value-initialised KindFile.
KindFile FindKindFile(std::string_view xmlPath) {
  static const auto byPath = [] {
    std::unordered_map<std::string_view, KindFile> index;
    for (const DeliverableKind& kind : kKinds) {
      // The unlisted files are indexed too, so STLIST.XML is found here although it is in no list.
      // The copied loop variable is only a view, so the addresses taken below still point into the
      // static arrays.
      for (const auto files : {kind.listed, kind.unlisted}) {
        // emplace keeps the first entry for a path, so a path repeated later in the table would be
        // ignored without notice.
        for (const ListedFile& file : files) index.emplace(file.xmlPath, KindFile{&kind, &file});
      }
    }
    return index;
  }();
  const auto it = byPath.find(xmlPath);
  return it == byPath.end() ? KindFile{} : it->second;
}

// Collects the distinct folder lists of a kind in the order they first appear. BORING gives six
// lists, SURVEY gives one although nine of its files name it, and a kind without listed files
// gives an empty vector.
std::vector<FolderList> FolderListsOf(const DeliverableKind& kind) {
  std::vector<FolderList> lists;
  // Only the listed files are walked, so a folder list given to an unlisted file would not be
  // returned.
  for (const ListedFile& file : kind.listed) {
    for (const FolderList list : file.lists) {
      // A linear search is enough for at most six lists, and it keeps the order of first
      // appearance, which a sorted set would lose.
      if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
    }
  }
  return lists;
}

// Tells whether the kind belongs to the job at all. It does not promise a plug-in: CORV and BIMCIM
// belong to both jobs but have the family None.
bool HasKind(JobKind job, const DeliverableKind& kind) {
  return job == JobKind::Design ? kind.inDesign : kind.inConstruction;
}

// The same kind can have a different family in each job: REGISTER gives Construction or Design.
// None comes back where there is no plug-in to call, as for REPORT in construction work, so check
// for it before using the result.
PluginFamily FamilyOf(JobKind job, const DeliverableKind& kind) {
  return job == JobKind::Design ? kind.designFamily : kind.constructionFamily;
}

// The empty-pattern test is needed because Fits accepts an empty text for an empty pattern, which
// would let CORV match an empty DTD name. The name must include its folder: \"REPORT\\REP05.DTD\"
// fits REPORT, \"REP05.DTD\" alone does not.
bool FitsDtdPattern(const DeliverableKind& kind, std::string_view dtd) {
  return !kind.dtdPattern.empty() && Fits(kind.dtdPattern, dtd);
}

// Asks the edition test for the given job. A null test means that the edition does not matter and
// the kind counts as declared. HasKind is not consulted, so the answer is meaningful only for a
// kind that belongs to the job.
bool IsDeclaredByIndex(JobKind job, const DeliverableKind& kind, const Edition& indexEdition) {
  const EditionTest declaredIn = job == JobKind::Design ? kind.declaredInDesign : kind.declaredInConstruction;
  // The null test has to stand first, since calling a null test is undefined.
  return declaredIn == nullptr || declaredIn(indexEdition);
}

// Returns a reference into the table, without checking that the kind has a tab for this job; for
// CORV the tab has no values set. DRAWINGS and DRAWINGF each hold their own copy of kDrawingCTab,
// so recognise a shared tab by its contents, not by its address.
const ResultTab& TabOf(JobKind job, const DeliverableKind& kind) {
  return job == JobKind::Design ? kind.designTab : kind.constructionTab;
}

}  // namespace varnel::shared
