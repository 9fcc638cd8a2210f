#pragma once
// The folders through which the programs hand each other files, as one layout: the work
// folder TMP_C_CHK (the main program, every plug-in and the report program), the report
// snapshot ChkData (the main program writes it, the report program reads and empties it) and
// the outside scan's copies TMP_C_SCAN (the outside scan writes them, the main program
// stages them). Relative paths are in Windows form ("CD\PLAN\PLAN.XML"); they meet the
// file system through platform::JoinWindowsPath.
#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace varnel::shared {

namespace work {

// <user's temporary folder>\TMP_C_CHK\, deleted and made anew by the main program at
// the start of every run.
inline constexpr std::string_view kFolderName = "TMP_C_CHK";
// The staging copy of each medium's management files and DTDs: <work folder>\CD\<path
// on the medium>. The management file itself is also copied to the work folder root.
inline constexpr std::string_view kStagingFolder = "CD";

// The result store, copied at the start of a run from its empty template beside the programs.
inline constexpr std::string_view kResultStore = "ERRDATA.cds";
inline constexpr std::string_view kResultStoreTemplate = "ERRDATA_BAK.cds";
// The edition of every XML of the set (VersionKanriRecord).
inline constexpr std::string_view kVersionKanri = "VersionKanri.BIN";
// The elements of the first management file checked, and of every later one (IdxDataRecord).
inline constexpr std::string_view kMasterIdxData = "MasterIdxData.BIN";
inline constexpr std::string_view kWorkIdxData = "WorkIdxData.BIN";
// One byte per medium: 1 when the direct-works check box was ticked.
inline constexpr std::string_view kDirectWorksFlag = "Kresta.BIN";
// Why a batch run failed: 失敗理由,"<text>".
inline constexpr std::string_view kFailureReason = "ChkErrRes.txt";
// The layer lister's output for one drawing.
inline constexpr std::string_view kLayerNames = "LayerNames.txt";

// Document lists that the checker plug-ins write and the main program reads (records in
// shared/record_layouts.h).
inline constexpr std::string_view kPlanOrgFile = "PlanOrgFile.BIN";        // OrgFileRecord
inline constexpr std::string_view kSirialPlanFile = "SirialPlanFile.BIN";  // OrgFileRecord
inline constexpr std::string_view kMeetOrgFile = "MeetOrgFile.BIN";                  // OrgFileRecord
inline constexpr std::string_view kSirialMeetFile = "SirialMeetFile.BIN";            // OrgFileRecord
inline constexpr std::string_view kMeetCadFile = "MeetCadFile.BIN";                  // MeetRefRecord (図面ファイル名)
inline constexpr std::string_view kMeetPicFile = "MeetPicFile.BIN";                  // MeetRefRecord (related serials)
inline constexpr std::string_view kOthrsOrgFile = "OthrsOrgFile.BIN";                // SiryoOrgFileRecord
inline constexpr std::string_view kSirialOthrsFile = "SirialOthrsFile.BIN";          // SiryoOrgFileRecord
inline constexpr std::string_view kRegisterOrgFile = "RegisterOrgFile.BIN";          // SiryoOrgFileRecord
inline constexpr std::string_view kRegisterPrePicFile = "RegisterPrePicFile.BIN";    // SiryoOrgFileRecord
inline constexpr std::string_view kRegisterPostPicFile = "RegisterPostPicFile.BIN";  // SiryoOrgFileRecord
inline constexpr std::string_view kSirialRegisterFile = "SirialRegisterFile.BIN";    // SiryoOrgFileRecord
inline constexpr std::string_view kRepFile = "RepFile.BIN";                // RepFileRecord
inline constexpr std::string_view kRepOrgFile = "RepOrgFile.BIN";          // RepOrgFileRecord
inline constexpr std::string_view kRepTitleFile = "RepTitleFile.BIN";      // RepTitleRecord
inline constexpr std::string_view kOpRepFile = "OpRepFile.BIN";            // OpRepFileRecord
inline constexpr std::string_view kDrawingFile = "DrawingFile.BIN";        // DrawingFileRecord (DRAWING)
inline constexpr std::string_view kDrawingSFile = "DrawingSFile.BIN";      // DrawingFileRecord (DRAWINGS)
inline constexpr std::string_view kDrawingFFile = "DrawingFFile.BIN";      // DrawingFileRecord (DRAWINGF)
inline constexpr std::string_view kPhotoFile = "PhotoFile.BIN";            // PhotoFileRecord (PHOTO\PIC)
inline constexpr std::string_view kPhoto1File = "Photo1File.BIN";          // PhotoFileRecord (PHOTO\DRA)
inline constexpr std::string_view kPhotoSFile = "PhotoSFile.BIN";          // PhotoFileRecord (serial numbers)

// What the drawing check leaves for each of the three drawing XMLs: its drawings, added
// sub-folders, SAF and raster files (DrawingFileRecord, DrawSubFolderRecord), and two CP932
// TAB-separated lists with CR LF line ends for the layer check: one line per drawing
// (file name, 工種, added drawing kind, sub-folder, "T"/"F" whether its layers are
// checked) and one per added layer (file name, sub-folder, layer name).
struct DrawingWorkFiles {
  std::string_view xmlPath;  // "DRAWINGS\DRAWINGS.XML"
  std::string_view folder;   // "DRAWINGS"
  std::string_view drawingList;
  std::string_view subFolderList;
  std::string_view safList;
  std::string_view rasterList;
  std::string_view drawingInfo;
  std::string_view addedLayers;
};
inline constexpr DrawingWorkFiles kDrawingWorkFiles[] = {
    {"DRAWING\\DRAWING.XML", "DRAWING", kDrawingFile, "DrawSubFolderFile.BIN", "DrawSafFile.BIN",
     "DrawRasFile.BIN", "図面ファイル情報.TSV", "追加レイヤ_図面.TSV"},
    {"DRAWINGS\\DRAWINGS.XML", "DRAWINGS", kDrawingSFile, "DrawSSubFolderFile.BIN", "DrawSSafFile.BIN",
     "DrawSRasFile.BIN", "図面ファイル情報_発注.TSV", "追加レイヤ_発注.TSV"},
    {"DRAWINGF\\DRAWINGF.XML", "DRAWINGF", kDrawingFFile, "DrawFSubFolderFile.BIN", "DrawFSafFile.BIN",
     "DrawFRasFile.BIN", "図面ファイル情報_完成.TSV", "追加レイヤ_完成.TSV"},
};
// The files of a drawing XML (exact path); null for any other path.
constexpr const DrawingWorkFiles* DrawingWorkFilesOf(std::string_view xmlPath) {
  for (const DrawingWorkFiles& files : kDrawingWorkFiles)
    if (files.xmlPath == xmlPath) return &files;
  return nullptr;
}

// The survey lists: of SURVEY\SURVEY.XML, of SURV_DOC.XML, and per sub-document kind
// code K ("KTN" ...) Surv_<K>_FNameFile.BIN and its siblings (SurvListFile).
inline constexpr std::string_view kSurvPathFile = "SurvPathFile.BIN";      // SurvPathRecord
inline constexpr std::string_view kSurvDataFile = "SurvDataFile.BIN";      // SurvDataRecord
inline constexpr std::string_view kSurvTekiFile = "SurvTekiFile.BIN";      // SurvTekiRecord
inline constexpr std::string_view kSurvSiyoFile = "SurvSiyoFile.BIN";      // SurvNameRecord
inline constexpr std::string_view kSurvKenteiFile = "SurvKenteiFile.BIN";  // SurvNameRecord
inline constexpr std::string_view kSurvDocFile = "SurvDocFile.BIN";        // SurvFileRecord
// "Surv_" + K + "_" + list + "File.BIN"; list "FName", "XmlSch", "CodeList", "MetaData"
// (SurvFileRecord) or "Folder" (SurvFolderRecord).
std::string SurvListFile(std::string_view kindCode, std::string_view list);

// Whether the work file lives in the run's memory (platform/memory_files.h) instead of the
// work folder: in a process that runs the checks, the document lists that only the checks of
// the run read, the largest of the per-file bookkeeping. No program outside the run reads
// them (the report program reads the snapshot, the staged files and the edition records).
bool KeptInMemory(const std::filesystem::path& file);

// <user temp>/TMP_C_CHK (no trailing separator).
std::filesystem::path FolderIn(const std::filesystem::path& userTempFolder);
// "CD\" + the path on the medium.
std::string StagedName(std::string_view windowsRel);
// <work folder>/CD/<path on the medium>.
std::filesystem::path StagedPath(const std::filesystem::path& workFolder, std::string_view windowsRel);

}  // namespace work

namespace scan {

// <user's temporary folder>\TMP_C_SCAN\, beside the outside scan's log: each management XML
// the scan of the medium in hand read, as it read it, with the size and modification time of
// the medium's file, at its path on the medium upper-cased. Made anew by every scan; the main
// program stages these copies instead of reading the medium's files once more.
inline constexpr std::string_view kFolderName = "TMP_C_SCAN";

// <user temp>/TMP_C_SCAN (no trailing separator).
std::filesystem::path FolderIn(const std::filesystem::path& userTempFolder);
// <scan folder>/<path on the medium, upper-cased>.
std::filesystem::path CopyPath(const std::filesystem::path& scanFolder, std::string_view windowsRel);

}  // namespace scan

namespace snapshot {

// <user's temporary folder>\ChkData\: tab-separated CP932 files, CR LF line ends.
inline constexpr std::string_view kFolderName = "ChkData";

// The windows the snapshot carries, by their component names.
inline constexpr std::string_view kMainForm = "FrmMain";        // the six result grids
inline constexpr std::string_view kTotalsForm = "FrmSyukei";    // the totals view's grids
inline constexpr std::string_view kStandardsForm = "FrmYouryo"; // the standards-used captions
inline constexpr std::string_view kVersionForm = "DlgVer";      // the version dialog's captions

// "<form>.tsv": one line per label or panel: component name, TAB, caption.
std::string CaptionFileName(std::string_view form);
// "<form>.<grid>.tsv": one line per grid row (row 0 the heading), every column, TAB between.
std::string GridFileName(std::string_view form, std::string_view grid);

// A grid as designed: its component name and the texts of its heading row.
struct GridLayout {
  std::string_view name;
  std::span<const std::string_view> columns;
};
// A result grid's file ends every line with one more column, the id of the row's finding in
// the findings catalogue (empty on a row that holds none); its heading is this.
inline constexpr std::string_view kFindingIdColumn = "ID";
// A result grid of FrmMain, with the column that holds each finding's message.
struct ResultGridLayout {
  std::string_view name;
  std::span<const std::string_view> columns;
  std::size_t messageColumn;
};

namespace columns {
inline constexpr std::string_view kMessages[] = {"メッセージ"};
inline constexpr std::string_view kXmlStructure[] = {"メディア番号", "ファイル名", "メッセージ"};
inline constexpr std::string_view kXmlContents[] = {"メディア番号", "ファイル名", "タグ名",
                                                    "要素内容",     "メッセージ", "メッセージ説明"};
inline constexpr std::string_view kPdf[] = {"ファイル名", "メッセージ"};
inline constexpr std::string_view kLayers[] = {"メディア番号", "ファイル名", "レイヤ名", "メッセージ"};

inline constexpr std::string_view kManagementFiles[] = {"管理ファイル名", "有無"};
inline constexpr std::string_view kFileCounts[] = {"フォルダ名", "ファイル数※"};
inline constexpr std::string_view kCountsHidden[] = {"", "", "", "", ""};
inline constexpr std::string_view kReports[] = {"メディア番号", "ファイル種類", "報告書名", "報告書副題", "ファイル名", "有無"};
inline constexpr std::string_view kDrawingsD[] = {"メディア番号", "図面名", "ファイル名", "有無"};
inline constexpr std::string_view kPhotos[] = {"メディア番号", "ファイル種類", "写真タイトル", "ファイル日本語名", "ファイル名", "有無"};
inline constexpr std::string_view kBoring[] = {"メディア番号", "ファイル種類", "ファイル名", "有無"};
inline constexpr std::string_view kSurvey[] = {"メディア番号", "測量区分", "ファイル種類", "パス", "ファイル名", "有無"};
inline constexpr std::string_view kRegister[] = {"メディア番号", "資料名", "ファイル名", "有無"};
inline constexpr std::string_view kOpenReports[] = {"メディア番号", "公開用成果品名", "公開用成果品副題", "ファイル名", "有無"};
inline constexpr std::string_view kMeetings[] = {"メディア番号", "打合せ簿名称", "ファイル名", "有無"};
inline constexpr std::string_view kPlans[] = {"メディア番号", "施工計画書名称", "ファイル名", "有無"};
inline constexpr std::string_view kDrawingsC[] = {"メディア番号", "図面種類", "図面名", "ファイル名", "有無"};
inline constexpr std::string_view kOthers[] = {"メディア番号", "その他資料種類", "資料名", "ファイル名", "有無"};
}  // namespace columns

// FrmMain's grids in tab order: ファイル構成, XML構成, XML要素内容, PDF, CAD, 測量図面.
inline constexpr std::array<ResultGridLayout, 6> kResultGrids = {{
    {"SGridMsg", columns::kMessages, 0},
    {"SGrid1", columns::kXmlStructure, 2},
    {"SGrid2", columns::kXmlContents, 4},
    {"SGridPDF", columns::kPdf, 1},
    {"SGridCad", columns::kLayers, 3},
    {"SGridSvyCad", columns::kLayers, 3},
}};

// FrmSyukei's grids in component order. StringGrid1 is the hidden 5 x 5 grid of the second
// tab: it has no heading row, and the report program does not read it.
inline constexpr std::array<GridLayout, 17> kTotalsGrids = {{
    {"SGrid1", columns::kManagementFiles},
    {"SGrid2", columns::kFileCounts},
    {"StringGrid1", columns::kCountsHidden},
    {"SGridD1", columns::kReports},
    {"SGridD2", columns::kDrawingsD},
    {"SGridD3", columns::kPhotos},
    {"SGridD4", columns::kBoring},
    {"SGridD5", columns::kSurvey},
    {"SGridD6", columns::kRegister},
    {"SGridD7", columns::kOpenReports},
    {"SGridC1", columns::kMeetings},
    {"SGridC2", columns::kPlans},
    {"SGridC3", columns::kPhotos},
    {"SGridC4", columns::kDrawingsC},
    {"SGridC5", columns::kOthers},
    {"SGridC6", columns::kBoring},
    {"SGridC7", columns::kRegister},
}};
inline constexpr std::string_view kHiddenCountsGrid = "StringGrid1";

// FrmYouryo's labels and panels in component order.
inline constexpr std::string_view kStandardsComponents[] = {
    "Panel3",  "Label1",  "LabelCodeName", "LabelCode", "LblCORV",      "LblBeforeH3003", "PanelD",
    "Label2",  "Label5",  "PanelD1",       "Label7",    "PanelD2",      "Label26",        "PanelD8",
    "Label25", "PanelD7", "Label6",        "Label11",   "PanelD3",      "Label8",         "Label13",
    "PanelD4", "Label4",  "Label9",        "PanelD5",   "Label21",      "Label22",        "PanelD6",
    "Label28", "Label29", "PanelDBIMCIM",  "Label32",   "Label33",      "PanelDCORV",     "PanelC",
    "Label3",  "Label15", "PanelC1",       "Label27",   "PanelC9",      "Label17",        "PanelC4",
    "Label10", "PanelC3", "Label16",       "PanelC2",   "Label12",      "Label18",        "PanelC5",
    "Label20", "PanelC6", "Label14",       "Label19",   "PanelC7",      "Label23",        "Label24",
    "PanelC8", "Label30", "Label31",       "PanelCBIMCIM", "Label34",   "Label35",        "PanelCCORV",
    "Panel2"};
// DlgVer's labels in component order: the title, "Version" + the version, the heading.
inline constexpr std::string_view kVersionComponents[] = {"LabelTitle", "LabelVer", "Label1"};

}  // namespace snapshot

}  // namespace varnel::shared
