/*
 * Builds the grids of the totals view and fills them from a run. MakeDesignedTotalsView lays out
 * blank grids from the shared layout table; FillTotalsView then looks up SGrid1 and SGrid2 by name
 * in that view, writes them from the engine state and the file counts, and passes the view on to
 * FillCategoryTabs for the category grids. A view must therefore be designed before it is filled.
 * Filling resets the cells of both grids first, so it can be repeated on the same view.
 */
#include "mainwin/views/totals_view.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/editions.h"
#include "mainwin/views/category_tabs.h"
#include "engine/engine.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin::views {

namespace {

constexpr const char* kNone = "－";

NamedGrid Designed(std::string name, std::vector<std::string> heading) {
  NamedGrid g{.name = std::move(name)};
  // Taken before the move below, which gives the heading's contents away; the blank second row
  // needs the same width.
  const std::size_t columns = heading.size();
  g.grid.cells.push_back(std::move(heading));
  g.grid.cells.emplace_back(columns);
  return g;
}

// A negative value means there is no count; 0 is a real count and prints as "0".
std::string CountText(int value) { return value < 0 ? kNone : std::to_string(value); }

// A management file lies on a medium of the run: staged from one, or, for a kind the
// edition table has no row for yet (and so never stages), in the media tree.
bool IsOnSomeMedium(const engine::Engine& engine, const std::string& path) {
  // With the error code a failed lookup reads as absent instead of throwing, and the media tree is
  // tried next.
  std::error_code ec;
  if (std::filesystem::exists(engine.WorkCdPath(path), ec)) return true;
  // Brings the path to the form compared with file.Name: "MEET\MEET.XML" becomes "MEET/MEET.XML".
  const std::string name = platform::AsciiUpperCase(platform::ReplaceAll(path, "\\", "/"));
  const auto& files = engine.state.media.files;
  return std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.Name == name; });
}

}  // namespace

const std::vector<ViewRow>& ManagementFiles(const std::string& kind) {
  static const auto listed = [](shared::JobKind job) {
    std::vector<ViewRow> rows;
    for (const shared::DeliverableKind* k : shared::KindsOf(job)) {
      for (const shared::ListedFile& file : k->listed) {
        rows.push_back({std::string(file.xmlPath), std::string(file.totalsCaption)});
      }
    }
    return rows;
  };
  static const std::vector<ViewRow> kD = listed(shared::JobKind::Design);
  static const std::vector<ViewRow> kC = listed(shared::JobKind::Construction);
  // A kind that does not map to Design gets the construction list. Both lists are built once, so
  // the returned reference stays valid.
  return shared::JobKindOf(kind) == shared::JobKind::Design ? kD : kC;
}

// The pointer leads into grids, so adding a grid can invalidate it. An unknown name gives null.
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
  // One row more for the heading and one spare blank row at the end: 11 files make 13 rows.
  g1.cells.assign(xmls.size() + 2, std::vector<std::string>(2));
  g1.cells[0] = {"管理ファイル名", "有無"};
  for (std::size_t i = 0; i < xmls.size(); ++i) {
    const std::string path = xmls[i].path;
    const bool boringRow = kind == "C" && path.starts_with("BORING\\");
    // For an old construction index the boring rows show the dash even when BORING.XML is staged.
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
  // Caption, one column per medium and the total: three media make 5 columns. A single medium
  // needs no total and keeps 2.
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
      // Missing counts must stay out of the sum, as -1 would lower it. Counts of -1, 5, -1 total
      // 5; 0, 0 total "0"; with no count at all the total is the dash.
      if (value >= 0) {
        total += value;
        anyPresent = true;
      }
    }
    if (several) row[columns - 1] = anyPresent ? std::to_string(total) : kNone;
  }
  // Index of the spare last row, not the number of rows: 26 rows give 25.
  view.fileCountsRow = static_cast<int>(g2.RowCount()) - 1;

  // Tab 3: the files each category's management XML lists.
  FillCategoryTabs(view, engine);
}

}  // namespace varnel::mainwin::views
