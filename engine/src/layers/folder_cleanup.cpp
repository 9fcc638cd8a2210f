// Removal of the private extraction folder of compressed drawings.
#include <system_error>

#include "engine/drawing_layers.h"
#include "platform/hooks.h"
#include "platform/paths.h"

namespace varnel::engine {

bool DeleteFileForced(const std::filesystem::path& path, bool batch) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A read-only file would refuse the deletion on Windows; a link keeps its target's mode.
  if (!fs::is_symlink(fs::symlink_status(path, ec)))
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (fs::remove(path, ec) && !ec) return true;
  if (!batch) {
    platform::MessageBoxRequest box;
    box.text = platform::ToWindowsPath(path) + "削除失敗";
    box.caption = "メッセージ";
    box.icon = platform::BoxIcon::Error;
    platform::ShowMessageBox(box);
  }
  return false;
}

void DeleteFolderTree(const std::filesystem::path& folder, bool batch) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  // Each folder before its contents; worked off from the end, so contents go first.
  std::vector<fs::directory_entry> entries;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(*it);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) fs::remove(it->path(), ec);
    else DeleteFileForced(it->path(), batch);
  }
  fs::remove(folder, ec);
}

}  // namespace varnel::engine
