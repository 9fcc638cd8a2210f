/*
 * Supplies the fixed rows for the folder-count and management-file tables of both deliverable
 * kinds, and counts the files in each listed folder on the medium. GetFileCountMain walks the
 * folder table of the engine's current kind, looks up each path under the media root and appends
 * one record of counts to that kind's list in FileCountTables. Record and table are tied by
 * position alone: record[n] belongs to folders[n]. Records pile up from call to call until Clear
 * empties both lists.
 */
#include "mainwin/views/file_counts.h"

#include <system_error>

#include "engine/editions.h"
#include "engine/engine.h"
#include "platform/paths.h"
#include "shared/edition_thresholds.h"

namespace varnel::mainwin::views {

namespace fs = std::filesystem;

// Only the exact string "D" selects the design rows; any other value gets the construction rows.
// The tables are built on first use and live until the program exits, so a caller may keep the
// returned reference.
const std::vector<ViewRow>& FileCountFolders(const std::string& kind) {
  // Row order matters, since a record holds bare numbers in this order and a moved row would
  // change what collected records mean. Each path must end in a backslash, because
  // GetFileCountMain cuts off the last character before the lookup.
  static const std::vector<ViewRow> kD = {
      {"REPORT\\", "報告書フォルダ(REPORT)"},
      {"REPORT\\ORG\\", "報告書オリジナルフォルダ(REPORT/ORG)"},
      {"OPENREP\\", "公開用成果品フォルダ(OPENREP)"},
      {"REGISTER\\", "台帳フォルダ(REGISTER)"},
      {"DRAWING\\", "図面フォルダ(DRAWING)"},
      {"PHOTO\\PIC\\", "写真フォルダ(PHOTO/PIC)"},
      {"PHOTO\\DRA\\", "参考図フォルダ(PHOTO/DRA)"},
      {"BORING\\DATA\\", "ボーリング交換用データフォルダ(BORING/DATA)"},
      {"BORING\\LOG\\", "電子柱状図フォルダ(BORING/LOG)"},
      {"BORING\\DRA\\", "電子簡略柱状図フォルダ(BORING/DRA)"},
      {"BORING\\PIC\\", "コア写真フォルダ(BORING/PIC)"},
      {"BORING\\TEST\\", "土質試験及び地盤調査フォルダ(BORING/TEST)"},
      {"BORING\\OTHRS\\", "その他の地質調査資料フォルダ(BORING/OTHRS)"},
      {"SURVEY\\KITEN\\", "基準点測量フォルダ(SURVEY/KITEN)"},
      {"SURVEY\\SUIJUN\\", "水準測量フォルダ(SURVEY/SUIJUN)"},
      {"SURVEY\\CHIKEI\\", "地形測量及び写真測量フォルダ(SURVEY/CHIKEI)"},
      {"SURVEY\\SGTN\\", "三次元点群測量フォルダ(SURVEY/SGTN)"},
      {"SURVEY\\ROSEN\\", "路線測量フォルダ(SURVEY/ROSEN)"},
      {"SURVEY\\KASEN\\", "河川測量フォルダ(SURVEY/KASEN)"},
      {"SURVEY\\YOUCHI\\", "用地測量フォルダ(SURVEY/YOUCHI)"},
      {"SURVEY\\OTHRSOYO\\", "その他応用フォルダ(SURVEY/OTHRSOYO)"},
      {"SURVEY\\DOC\\", "ドキュメントフォルダ(SURVEY/DOC)"},
      {"CORV\\", "Corvataフォルダ(CORV)"},
      {"BIMCIM\\", "BIMCIMフォルダ(BIMCIM)"},
  };
  // The boring rows sit at positions 9 to 14 here but at 7 to 12 in the design table, so a record
  // can be read only against the table of its own kind.
  static const std::vector<ViewRow> kC = {
      {"REGISTER\\", "台帳フォルダ(REGISTER)"},
      {"OTHRS\\", "その他資料オリジナルフォルダ(OTHRS)"},
      {"PLAN\\ORG\\", "施工計画書オリジナルフォルダ(PLAN/ORG)"},
      {"MEET\\ORG\\", "打合せ簿オリジナルフォルダ(MEET/ORG)"},
      {"DRAWINGS\\", "発注図面フォルダ(DRAWINGS)"},
      {"DRAWINGS\\SPEC\\", "特記仕様書オリジナルファイルフォルダ(DRAWINGS/SPEC)"},
      {"DRAWINGF\\", "完成図面フォルダ(DRAWINGF)"},
      {"PHOTO\\PIC\\", "写真フォルダ(PHOTO/PIC)"},
      {"PHOTO\\DRA\\", "参考図フォルダ(PHOTO/DRA)"},
      {"BORING\\DATA\\", "ボーリング交換用データフォルダ(BORING/DATA)"},
      {"BORING\\LOG\\", "電子柱状図フォルダ(BORING/LOG)"},
      {"BORING\\DRA\\", "電子簡略柱状図フォルダ(BORING/DRA)"},
      {"BORING\\PIC\\", "コア写真フォルダ(BORING/PIC)"},
      {"BORING\\TEST\\", "土質試験及び地盤調査フォルダ(BORING/TEST)"},
      {"BORING\\OTHRS\\", "その他の地質調査資料フォルダ(BORING/OTHRS)"},
      {"CORV\\", "Corvataフォルダ(CORV)"},
      {"BIMCIM\\", "BIMCIMフォルダ(BIMCIM)"},
  };
  return kind == "D" ? kD : kC;
}

const std::vector<ViewRow>& ManagementFiles(const std::string& kind) {
  // Full-width blanks at the start of a caption show that the file belongs under the management
  // file above it, as COREPIC.XML does under BORING.XML. The nesting exists only in the caption
  // and the row order, so keep such rows directly below their parent.
  static const std::vector<ViewRow> kD = {
      {"REPORT\\REPORT.XML", "報告書管理ファイル(REPORT\\REPORT.XML)"},
      {"OPENREP\\OPENREP.XML", "公開用成果品管理ファイル(OPENREP\\OPENREP.XML)"},
      {"REGISTER\\REGISTER.XML", "台帳管理ファイル(REGISTER.XML)"},
      {"DRAWING\\DRAWING.XML", "図面管理ファイル(DRAWING\\DRAWING.XML)"},
      {"PHOTO\\PHOTO.XML", "写真管理ファイル(PHOTO\\PHOTO.XML)"},
      {"BORING\\BORING.XML", "地質情報管理ファイル(BORING\\BORING.XML)"},
      {"BORING\\PIC\\COREPIC.XML", "　　コア写真管理ファイル(BORING\\PIC\\COREPIC.XML)"},
      {"BORING\\TEST\\GRNDTST.XML", "　　土質試験結果及び地盤調査管理ファイル(BORING\\TEST\\GRNDTST.XML)"},
      {"BORING\\OTHRS\\OTHRFLS.XML", "　　その他管理ファイル(BORING\\OTHRS\\OTHRFLS.XML)"},
      {"SURVEY\\SURVEY.XML", "測量管理ファイル(SURVEY\\SURVEY.XML)"},
      {"SURVEY\\KITEN\\SURV_KTN.XML", "　　測量成果ファイル_基準点(SURVEY\\KITEN\\SURV_KTN.XML)"},
      {"SURVEY\\SUIJUN\\SURV_SJN.XML", "　　測量成果ファイル_水準(SURVEY\\SUIJUN\\SURV_SJN.XML)"},
      {"SURVEY\\CHIKEI\\SURV_CHI.XML", "　　測量成果ファイル_地形及び写真(SURVEY\\CHIKEI\\SURV_CHI.XML)"},
      {"SURVEY\\SGTN\\SURV_SGT.XML", "　　測量成果ファイル_三次元点群(SURVEY\\SGTN\\SURV_SGT.XML)"},
      {"SURVEY\\ROSEN\\SURV_RSN.XML", "　　測量成果ファイル_路線(SURVEY\\ROSEN\\SURV_RSN.XML)"},
      {"SURVEY\\KASEN\\SURV_KSN.XML", "　　測量成果ファイル_河川(SURVEY\\KASEN\\SURV_KSN.XML)"},
      {"SURVEY\\YOUCHI\\SURV_YCH.XML", "　　測量成果ファイル_用地(SURVEY\\YOUCHI\\SURV_YCH.XML)"},
      {"SURVEY\\OTHRSOYO\\SURV_OYO.XML", "　　測量成果ファイル_その他応用(SURVEY\\OTHRSOYO\\SURV_OYO.XML)"},
      {"SURVEY\\DOC\\SURV_DOC.XML", "　　測量成果ファイル_ドキュメント(SURVEY\\DOC\\SURV_DOC.XML)"},
  };
  static const std::vector<ViewRow> kC = {
      {"REGISTER\\REGISTER.XML", "台帳管理ファイル(REGISTER.XML)"},
      {"OTHRS\\OTHRS.XML", "その他管理ファイル(OTHRS\\OTHRS.XML)"},
      {"PLAN\\PLAN.XML", "施工計画書管理ファイル(PLAN\\PLAN.XML)"},
      {"MEET\\MEET.XML", "打合せ簿管理ファイル(MEET\\MEET.XML)"},
      {"DRAWINGS\\DRAWINGS.XML", "発注図面管理ファイル(DRAWINGS\\DRAWINGS.XML)"},
      {"DRAWINGF\\DRAWINGF.XML", "完成図面管理ファイル(DRAWINGF\\DRAWINGF.XML)"},
      {"PHOTO\\PHOTO.XML", "写真管理ファイル(PHOTO\\PHOTO.XML)"},
      {"BORING\\BORING.XML", "地質情報管理ファイル(BORING\\BORING.XML)"},
      {"BORING\\PIC\\COREPIC.XML", "　　コア写真管理ファイル(BORING\\PIC\\COREPIC.XML)"},
      {"BORING\\TEST\\GRNDTST.XML", "　　土質試験結果及び地盤調査管理ファイル(BORING\\TEST\\GRNDTST.XML)"},
      {"BORING\\OTHRS\\OTHRFLS.XML", "　　その他管理ファイル(BORING\\OTHRS\\OTHRFLS.XML)"},
  };
  return kind == "D" ? kD : kC;
}

void FileCountTables::Clear() {
  recordsD.clear();
  recordsC.clear();
}

int CountFilesRecursive(const fs::path& folder, platform::ListingCache* listing, const fs::path& mediumRoot) {
  return platform::CountFilesBelow(folder, listing, mediumRoot);
}

// Adds one record per call, even when no folder is found. An entry of -1 means the folder is
// absent, is not a real directory or does not apply, which keeps it distinct from a count of zero.
void GetFileCountMain(FileCountTables& tables, const engine::Engine& engine) {
  const auto& st = engine.state;
  const bool design = st.CheckKind == "D";
  // Boring folders do not apply to construction sets older than the first boring edition.
  const bool oldIndex =
      !design && shared::editions::IsOldLayout(engine::GetXmlEdition(engine, "INDEX_" + st.CheckKind + ".XML"));
  const auto& folders = FileCountFolders(design ? "D" : "C");
  std::vector<int> record(folders.size(), 0);
  for (std::size_t n = 0; n < folders.size(); ++n) {
    const std::string path = folders[n].path;
    // The medium is not consulted for these rows, so a boring folder that does exist in an old
    // construction set still gets -1.
    if (oldIndex && path.starts_with("BORING\\")) {
      record[n] = -1;
      continue;
    }
    const auto found = platform::FindPathNoCase(fs::path(st.MediaRoot), path.substr(0, path.size() - 1));
    std::error_code ec;
    // is_directory follows links, so the second test is what turns away a link that points to a
    // folder. With an error code passed in, a failed directory query yields false instead of
    // throwing, and the row becomes -1.
    const bool folder = found && fs::is_directory(*found, ec) && !fs::is_symlink(*found, ec);
    record[n] = folder ? CountFilesRecursive(*found, &engine.mediumListing, fs::path(st.MediaRoot)) : -1;
  }
  (design ? tables.recordsD : tables.recordsC).push_back(std::move(record));
}

}  // namespace varnel::mainwin::views
