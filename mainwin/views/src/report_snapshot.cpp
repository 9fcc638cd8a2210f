/*
 * Writes window captions and grid contents as CP932 text files into a snapshot folder, one file
 * per form or grid. The MakeReportData overload that takes views collects captions and grid
 * pointers, then calls the other overload, which first deletes the folder's old files and then
 * writes the new ones. Tabs separate fields and CR LF ends each line, so captions and cells have
 * those characters blanked first. Both overloads return true when something failed.
 */
#include "mainwin/views/report_snapshot.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "mainwin/version_info.h"
#include "mainwin/views/standards_view.h"
#include "mainwin/views/totals_view.h"
#include "platform/cp932.h"
#include "platform/temp_folder.h"
#include "shared/folder_layout.h"

namespace varnel::mainwin::views {

namespace fs = std::filesystem;

namespace {

// Returns true on success, the opposite sense to MakeReportData, so callers negate it.
bool WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return platform::WriteCp932File(file.string(), text);
}

// Appends text with its tabs and line breaks as blanks (a snapshot cell is one field of one line).
// Eight bytes at a time are passed over when none is below 0x0E (tab, CR and LF all are).
void AppendSnapshotText(std::string& out, std::string_view text) {
  // Only bytes from this offset on are changed, so separators already in out survive;
  // MakeReportData relies on that when building a whole grid in one string.
  const std::size_t from = out.size();
  out.append(text);
  char* const p = out.data() + from;
  const std::size_t n = text.size();
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    // Subtracting 0x0E sets a byte's high bit when it was smaller: tab gives 0x09 - 0x0E = 0xFB,
    // while 'A' gives 0x33. Masking with ~word drops bytes that were 0x80 or above already.
    if (((word - kOnes * 0x0E) & ~word & kHigh) == 0) continue;
    for (std::size_t k = i; k < i + 8; ++k) {
      if (p[k] == '\t' || p[k] == '\r' || p[k] == '\n') p[k] = ' ';
    }
  }
  for (; i < n; ++i) {
    if (p[i] == '\t' || p[i] == '\r' || p[i] == '\n') p[i] = ' ';
  }
}

}  // namespace

std::string SnapshotText(std::string text) {
  std::string out;
  AppendSnapshotText(out, text);
  return out;
}

fs::path ReportSnapshotFolder() { return platform::UserTempFolder() / shared::snapshot::kFolderName; }

bool MakeReportData(const fs::path& folder, const std::vector<SnapshotCaptionFile>& forms,
                    const std::vector<SnapshotGridFile>& grids) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An error from create_directories is not judged by itself; what counts is whether the folder
  // exists now.
  if (!fs::is_directory(folder, ec)) return true;
  bool failed = false;
  // Subfolders stay. A file that cannot be deleted marks the run as failed, but the new files are
  // still written.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    std::error_code removeError;
    if (!fs::remove(it->path(), removeError) || removeError) failed = true;
  }
  if (ec) failed = true;

  for (const auto& form : forms) {
    std::vector<std::string> lines;
    for (const auto& [name, caption] : form.lines) lines.push_back(name + "\t" + SnapshotText(caption));
    if (!WriteLines(folder / shared::snapshot::CaptionFileName(form.formName), lines)) failed = true;
  }
  for (const auto& g : grids) {
    if (!g.grid) continue;
    const std::size_t columns = g.grid->ColumnCount();
    std::string text;
    for (std::size_t row = 0; row < g.grid->RowCount(); ++row) {
      for (std::size_t col = 0; col < columns; ++col) {
        if (col > 0) text += '\t';
        AppendSnapshotText(text, g.grid->Cell(row, col));
      }
      if (g.withFindingIds) {
        text += '\t';
        // Row 0 is the heading row, so it gets the column name in place of an id.
        text += row == 0 ? shared::snapshot::kFindingIdColumn : std::string_view(g.grid->Id(row));
      }
      text += "\r\n";
    }
    if (!platform::WriteCp932File((folder / shared::snapshot::GridFileName(g.formName, g.gridName)).string(), text)) {
      failed = true;
    }
  }
  return failed;
}

SnapshotCaptionFile DlgVerCaptions() {
  const auto& names = shared::snapshot::kVersionComponents;
  return {std::string(shared::snapshot::kVersionForm),
          {{std::string(names[0]), kProgramTitle}, {std::string(names[1]), kVersionLabel},
           {std::string(names[2]), kSupportedHeading}}};
}

SnapshotCaptionFile FrmYouryoCaptions(const StandardsView& view) {
  SnapshotCaptionFile file{std::string(shared::snapshot::kStandardsForm), {}};
  for (const auto& item : view.items) file.lines.emplace_back(item.name, item.caption);
  return file;
}

bool MakeReportData(const fs::path& folder, const StandardsView& standards,
                    const std::vector<const engine::GridModel*>& resultGrids, const TotalsView* totals) {
  using namespace shared::snapshot;
  std::vector<SnapshotGridFile> grids;
  // Grids get their names by position and the shorter list sets the limit. A null entry is skipped
  // later without shifting the names of the others.
  for (std::size_t i = 0; i < resultGrids.size() && i < kResultGrids.size(); ++i) {
    grids.push_back({std::string(kMainForm), std::string(kResultGrids[i].name), resultGrids[i], true});
  }
  if (totals) {
    for (const auto& g : totals->grids) grids.push_back({std::string(kTotalsForm), g.name, &g.grid});
  }
  return MakeReportData(folder, {FrmYouryoCaptions(standards), DlgVerCaptions()}, grids);
}

}  // namespace varnel::mainwin::views
