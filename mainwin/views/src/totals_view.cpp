#include "mainwin/views/totals_view.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/editions.h"
#include "mainwin/views/category_tabs.h"
#include "engine/engine.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin::views {

namespace {

constexpr const char* kNone = "－";

NamedGrid Designed(std::string name, std::vector<std::string> heading) {
  NamedGrid g{.name = std::move(name)};
  const std::size_t columns = heading.size();
  g.grid.cells.push_back(std::move(heading));
  g.grid.cells.emplace_back(columns);
  return g;
}

std::string CountText(int value) { return value < 0 ? kNone : std::to_string(value); }

// A management file lies on a medium of the run: staged from one, or, for a kind the
// edition table has no row for yet (and so never stages), in the media tree.
bool IsOnSomeMedium(const engine::Engine& engine, const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(engine.WorkCdPath(path), ec)) return true;
  const std::string name = platform::AsciiUpperCase(platform::ReplaceAll(path, "\\", "/"));
  const auto& files = engine.state.MediaFileTbl;
  return std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.Name == name; });
}

}  // namespace

const std::vector<ViewRow>& ManagementFiles(const std::string& kind) {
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

NamedGrid* TotalsView::Find(const std::string& name) {
  for (auto& g : grids) {
    if (g.name == name) return &g;
  }
  return nullptr;
}

const NamedGrid* TotalsView::Find(const std::string& name) const {
  for (const auto& g : grids) {
    if (g.name == name) return &g;
  }
  return nullptr;
}

TotalsView MakeDesignedTotalsView() {
  TotalsView v;
  for (const auto& layout : shared::snapshot::kTotalsGrids) {
    if (layout.name == shared::snapshot::kHiddenCountsGrid) {
      NamedGrid hidden{.name = std::string(layout.name)};
      hidden.grid.cells.assign(5, std::vector<std::string>(layout.columns.size()));
      v.grids.push_back(std::move(hidden));
      continue;
    }
    v.grids.push_back(
        Designed(std::string(layout.name), std::vector<std::string>(layout.columns.begin(), layout.columns.end())));
  }
  return v;
}

void FillTotalsView(TotalsView& view, const engine::Engine& engine, const engine::FileCountTables& counts) {
  const auto& st = engine.state;
  const std::string kind = st.CheckKind == "D" ? "D" : "C";
  const bool oldIndex = kind == "C" && shared::editions::IsOldLayout(engine::GetXmlEdition(engine, "INDEX_C.XML"));

  // Tab 1: which management files some medium holds.
  engine::GridModel& g1 = view.Find("SGrid1")->grid;
  const auto& xmls = ManagementFiles(kind);
  g1.cells.assign(xmls.size() + 2, std::vector<std::string>(2));
  g1.cells[0] = {"管理ファイル名", "有無"};
  for (std::size_t i = 0; i < xmls.size(); ++i) {
    const std::string path = xmls[i].path;
    const bool boringRow = kind == "C" && path.starts_with("BORING\\");
    const bool present = !(oldIndex && boringRow) && IsOnSomeMedium(engine, path);
    g1.cells[i + 1] = {xmls[i].caption, present ? "○" : kNone};
  }
  view.managementFilesRow = static_cast<int>(g1.RowCount()) - 1;
  view.managementFilesColumn = 1;

  // Tab 2: the file counts per medium, with a total column for several media.
  engine::GridModel& g2 = view.Find("SGrid2")->grid;
  const auto& folders = engine::FileCountFolders(kind);
  const auto& records = counts.Of(kind);
  const int media = st.MediaCount < 1 ? 1 : st.MediaCount;
  const bool several = st.MediaCount >= 2;
  const std::size_t columns = several ? static_cast<std::size_t>(media) + 2 : 2;
  g2.cells.assign(folders.size() + 2, std::vector<std::string>(columns));
  g2.cells[0][0] = "フォルダ名";
  if (several) {
    for (int k = 1; k <= media; ++k) g2.cells[0][static_cast<std::size_t>(k)] = "メディア番号" + std::to_string(k) + "※";
    g2.cells[0][columns - 1] = "合計";
  } else {
    g2.cells[0][1] = "ファイル数※";
  }
  for (std::size_t n = 0; n < folders.size(); ++n) {
    auto& row = g2.cells[n + 1];
    row[0] = folders[n].caption;
    int total = 0;
    bool anyPresent = false;
    for (int k = 1; k <= media; ++k) {
      const auto record = static_cast<std::size_t>(k - 1);
      // A run stopped before its last medium has no record for the rest: "－".
      const int value = record < records.size() && n < records[record].size() ? records[record][n] : -1;
      row[static_cast<std::size_t>(k)] = CountText(value);
      if (value >= 0) {
        total += value;
        anyPresent = true;
      }
    }
    if (several) row[columns - 1] = anyPresent ? std::to_string(total) : kNone;
  }
  view.fileCountsRow = static_cast<int>(g2.RowCount()) - 1;

  // Tab 3: the files each category's management XML lists.
  FillCategoryTabs(view, engine);
}

}  // namespace varnel::mainwin::views
