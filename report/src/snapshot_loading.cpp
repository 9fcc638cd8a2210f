#include "report/snapshot_loading.h"

#include <string_view>
#include <system_error>

#include "platform/cp932.h"
#include "platform/temp_folder.h"
#include "shared/folder_layout.h"

namespace varnel::report {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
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

bool ReadSnapshotLines(const fs::path& file, std::vector<std::string>* lines) {
  const auto bytes = platform::ReadFileBytes(file.string());
  if (!bytes) return false;
  std::string text;
  if (bytes->starts_with("\xEF\xBB\xBF")) {
    text = bytes->substr(3);
  } else {
    text = platform::Cp932ToUtf8(*bytes);
  }
  lines->clear();
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines->emplace_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

int LoadFormTexts(CaptionHolder& holder, const fs::path& chkDataFolder) {
  holder.captions.clear();
  for (const auto& name : holder.components) holder.captions[name] = "";
  std::error_code ec;
  const fs::path file = chkDataFolder / shared::snapshot::CaptionFileName(holder.formName);
  if (!fs::exists(file, ec)) return -1;
  std::vector<std::string> lines;
  if (!ReadSnapshotLines(file, &lines)) return -1;
  for (const auto& line : lines) {
    if (line.empty()) continue;
    const auto fields = SplitTabs(line);
    if (!holder.Has(fields[0])) continue;
    // A line without a TAB names the component but gives no caption: it stays empty.
    holder.captions[fields[0]] = fields.size() > 1 ? fields[1] : std::string();
  }
  return 0;
}

int LoadGridTexts(const std::string& formName, GridHolder& grid, const fs::path& chkDataFolder) {
  std::error_code ec;
  const fs::path file = chkDataFolder / shared::snapshot::GridFileName(formName, grid.name);
  if (!fs::exists(file, ec)) return -1;
  std::vector<std::string> lines;
  if (!ReadSnapshotLines(file, &lines)) return -1;
  if (lines.empty()) return 0;  // nothing to lay out: the grid keeps its design
  const std::size_t columns = SplitTabs(lines.front()).size();
  // Every row gets the first line's columns: more fields are dropped, fewer left empty.
  grid.cells.clear();
  grid.cells.reserve(lines.size());
  for (const std::string& line : lines) {
    std::vector<std::string> fields = SplitTabs(line);
    fields.resize(columns);
    grid.cells.push_back(std::move(fields));
  }
  return 0;
}

bool LoadSnapshot(ReportHolders& holders, const fs::path& chkDataFolder) {
  LoadFormTexts(holders.dlgVer, chkDataFolder);
  LoadFormTexts(holders.frmYouryo, chkDataFolder);
  for (auto& grid : holders.frmMain.grids) LoadGridTexts(holders.frmMain.formName, grid, chkDataFolder);
  for (auto& grid : holders.frmSyukei.grids) LoadGridTexts(holders.frmSyukei.formName, grid, chkDataFolder);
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
