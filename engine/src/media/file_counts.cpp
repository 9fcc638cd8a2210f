#include "engine/file_counts.h"

#include <system_error>

#include "engine/editions.h"
#include "engine/engine.h"
#include "platform/paths.h"
#include "shared/edition_thresholds.h"

namespace varnel::engine {

namespace fs = std::filesystem;

const std::vector<PathCaption>& FileCountFolders(const std::string& kind) {
  static const std::vector<PathCaption> kD = {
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
  static const std::vector<PathCaption> kC = {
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

void FileCountTables::Clear() {
  recordsD.clear();
  recordsC.clear();
}

int CountFilesRecursive(const fs::path& folder, platform::ListingCache* listing, const fs::path& mediumRoot) {
  return platform::CountFilesBelow(folder, listing, mediumRoot);
}

void GetFileCountMain(FileCountTables& tables, const Engine& engine) {
  const auto& st = engine.state;
  const bool design = st.CheckKind == "D";
  // Boring folders do not apply to construction sets older than the first boring edition.
  const bool oldIndex = !design && shared::editions::IsOldLayout(GetXmlEdition(engine, "INDEX_" + st.CheckKind + ".XML"));
  const auto& folders = FileCountFolders(design ? "D" : "C");
  std::vector<int> record(folders.size(), 0);
  for (std::size_t n = 0; n < folders.size(); ++n) {
    const std::string path = folders[n].path;
    if (oldIndex && path.starts_with("BORING\\")) {
      record[n] = -1;
      continue;
    }
    const auto found = platform::FindPathNoCase(fs::path(st.MediaRoot), path.substr(0, path.size() - 1));
    std::error_code ec;
    const bool folder = found && fs::is_directory(*found, ec) && !fs::is_symlink(*found, ec);
    record[n] = folder ? CountFilesRecursive(*found, &engine.state.mediumListing, fs::path(st.MediaRoot)) : -1;
  }
  (design ? tables.recordsD : tables.recordsC).push_back(std::move(record));
}

}  // namespace varnel::engine
