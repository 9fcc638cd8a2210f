#include "report/snapshot_loading.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/cp932.h"
#include "platform/temp_folder.h"
#include "shared/folder_layout.h"

namespace varnel::report {

namespace fs = std::filesystem;

namespace {

// The fields of a line; columns, where known, is how many a row has (a row of long cells
// would otherwise be moved as it grows).
std::vector<std::string> SplitTabs(std::string_view line, std::size_t columns = 0) {
  std::vector<std::string> fields;
  fields.reserve(columns > 0 ? columns : static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
  std::size_t start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

namespace {

// The text of a snapshot file (UTF-8 with its mark, or CP932) handed over line by line,
// without line ends: as UTF-8, or a CP932 file's bytes as they are where keepCp932 is set
// (*cp932 tells which came). False when the file cannot be read.
template <class Visit>
bool VisitSnapshotLines(const fs::path& file, Visit visit, bool keepCp932 = false, bool* cp932 = nullptr) {
  const auto bytes = platform::ReadFileBytes(file.string());
  if (!bytes) return false;
  std::string converted;
  std::string_view text = *bytes;
  if (cp932) *cp932 = false;
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  } else if (keepCp932) {
    if (cp932) *cp932 = true;
  } else {
    converted = platform::Cp932ToUtf8(*bytes);
    text = converted;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool ReadSnapshotLines(const fs::path& file, std::vector<std::string>* lines) {
  lines->clear();
  return VisitSnapshotLines(file, [&](std::string_view line) { lines->emplace_back(line); });
}

int LoadFormTexts(CaptionHolder& holder, const fs::path& chkDataFolder) {
  holder.captions.clear();
  for (const auto& name : holder.components) holder.captions[name] = "";
  // A file that is not there is one that cannot be read.
  const fs::path file = chkDataFolder / shared::snapshot::CaptionFileName(holder.formName);
  // Each line is taken as it is read: a component's name, and its caption up to the next TAB.
  const bool read = VisitSnapshotLines(file, [&](std::string_view line) {
    if (line.empty()) return;
    const std::size_t tab = line.find('\t');
    const std::string_view name = line.substr(0, tab);
    if (!holder.Has(name)) return;
    // A line without a TAB names the component but gives no caption: it stays empty.
    const std::string_view rest = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    holder.captions[std::string(name)] = std::string(rest.substr(0, rest.find('\t')));
  });
  return read ? 0 : -1;
}

int LoadGridTexts(const std::string& formName, GridHolder& grid, const fs::path& chkDataFolder, GridText form) {
  const fs::path file = chkDataFolder / shared::snapshot::GridFileName(formName, grid.name);
  // Every row gets the first line's columns: more fields are dropped, fewer left empty.
  std::vector<std::vector<std::string>> cells;
  std::size_t columns = 0;
  bool cp932 = false;
  const bool read = VisitSnapshotLines(
      file,
      [&](std::string_view line) {
        std::vector<std::string> fields = SplitTabs(line, columns);
        if (cells.empty()) columns = fields.size();
        fields.resize(columns);
        cells.push_back(std::move(fields));
      },
      form == GridText::Cp932, &cp932);
  if (!read) return -1;
  if (cells.empty()) return 0;  // nothing to lay out: the grid keeps its design
  // A result list's last column is the id of each row's finding.
  grid.ids.clear();
  if (formName == shared::snapshot::kMainForm && columns > 1 && cells.front().back() == shared::snapshot::kFindingIdColumn) {
    grid.ids.reserve(cells.size());
    for (auto& row : cells) {
      grid.ids.push_back(std::move(row.back()));
      row.pop_back();
    }
    grid.ids.front().clear();
  }
  grid.cells = std::move(cells);
  grid.cp932 = cp932;
  return 0;
}

bool LoadSnapshot(ReportHolders& holders, const fs::path& chkDataFolder, GridText form) {
  LoadFormTexts(holders.dlgVer, chkDataFolder);
  LoadFormTexts(holders.frmYouryo, chkDataFolder);
  holders.missingResultList.clear();
  for (auto& grid : holders.frmMain.grids) {
    if (LoadGridTexts(holders.frmMain.formName, grid, chkDataFolder, form) != 0 && holders.missingResultList.empty()) {
      holders.missingResultList = shared::snapshot::GridFileName(holders.frmMain.formName, grid.name);
    }
  }
  holders.totalsCarried = false;
  for (auto& grid : holders.frmSyukei.grids) {
    if (LoadGridTexts(holders.frmSyukei.formName, grid, chkDataFolder, form) == 0) holders.totalsCarried = true;
  }
  bool removed = true;
  std::error_code ec;
  for (fs::directory_iterator it(chkDataFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    std::error_code removeError;
    if (!fs::remove(it->path(), removeError) || removeError) removed = false;
  }
  return removed;
}

fs::path ChkDataFolder() { return platform::UserTempFolder() / shared::snapshot::kFolderName; }

fs::path PrepareWorkFolder() {
  const fs::path work = shared::work::FolderIn(platform::UserTempFolder());
  std::error_code ec;
  fs::create_directory(work, ec);
  return work;
}

}  // namespace varnel::report
