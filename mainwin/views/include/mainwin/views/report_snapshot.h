#pragma once
// The snapshot of the result views for the report program: tab-separated CP932 files in
// the folder ChkData of the user's temporary folder.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/grid_model.h"
#include "shared/version.h"

namespace varnel::mainwin::views {

// The version the report program is started with.
inline constexpr const char* kReportVersionText = VARNEL_VERSION_TEXT;

struct StandardsView;
struct TotalsView;

// "<form>.tsv": one line per label and panel, name TAB caption.
struct SnapshotCaptionFile {
  std::string formName;
  std::vector<std::pair<std::string, std::string>> lines;
};
// "<form>.<grid>.tsv": one line per row, every column; a result list's lines end with the
// id of their finding (shared::snapshot::kFindingIdColumn).
struct SnapshotGridFile {
  std::string formName;
  std::string gridName;
  const engine::GridModel* grid = nullptr;
  bool withFindingIds = false;
};

// TAB, CR and LF inside a text become a blank, so that no column or line can shift.
std::string SnapshotText(std::string text);

// The user's temporary folder + "ChkData".
std::filesystem::path ReportSnapshotFolder();

// Creates the folder, deletes every file in it, then writes the caption files and the grid
// files in the order given. True when anything failed.
bool MakeReportData(const std::filesystem::path& folder, const std::vector<SnapshotCaptionFile>& forms,
                    const std::vector<SnapshotGridFile>& grids);

// The version dialog's labels, in component order.
SnapshotCaptionFile DlgVerCaptions();
SnapshotCaptionFile FrmYouryoCaptions(const StandardsView& view);

// The whole snapshot of a run: FrmYouryo, DlgVer, the main window's six grids (given in
// tab order), then every grid of the totals view. A run stopped before its end has no
// totals (nullptr): the snapshot then holds none, and the report program offers none.
bool MakeReportData(const std::filesystem::path& folder, const StandardsView& standards,
                    const std::vector<const engine::GridModel*>& resultGrids, const TotalsView* totals);

}  // namespace varnel::mainwin::views
