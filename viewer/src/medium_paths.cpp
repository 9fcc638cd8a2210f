#include "viewer/medium_paths.h"

#include <algorithm>
#include <system_error>

#include "platform/upper_case.h"

#include "platform/paths.h"
#include "viewer/messages.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

fs::path Utf8Path(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::string PathText(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace

std::string NativeSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (IsSeparator(c)) c = kSep;
  }
  return out;
}

std::string JoinPath(std::string_view base, std::string_view rel) {
  while (!rel.empty() && IsSeparator(rel.front())) rel.remove_prefix(1);
  if (rel.empty()) return std::string(base);
  std::string out = WithTrailingSeparator(base);
  if (base.empty()) out.clear();
  out += NativeSeparators(rel);
  return out;
}

std::string WithTrailingSeparator(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || !IsSeparator(out.back())) out += kSep;
  return out;
}

std::string StripOneTrailingSeparator(std::string_view path) {
  if (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

std::string ExtensionOf(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto sep = path.find_last_of("\\/");
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
  return std::string(path.substr(dot));
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    parts.emplace_back(text.substr(start, at - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool IsNetworkPath(std::string_view path) { return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

MediumFiles::MediumFiles(std::string root)
    : root_(std::move(root)), rootPath_(Utf8Path(NativeSeparators(root_)).lexically_normal()) {
  listings_.Hold();
  if (!root_.empty()) rootText_ = WithTrailingSeparator(PathText(rootPath_));
}

const std::optional<fs::path>& MediumFiles::RealFolder(const std::string& key) const {
  auto folder = folders_.find(key);
  if (folder == folders_.end()) {
    std::error_code ec;
    std::optional<fs::path> real = platform::FindPathNoCase(rootPath_, key);
    if (real && !fs::is_directory(fs::symlink_status(*real, ec))) real.reset();
    folder = folders_.emplace(key, std::move(real)).first;
  }
  return folder->second;
}

// A name as spelled costs one look; one in another case is found in the folder's listing, as
// FindPathNoCase finds it (the same name as spelled first, else the first in the listing).
std::optional<fs::path> MediumFiles::FindInFolder(const fs::path& folder, const std::string& name) const {
  std::error_code ec;
  fs::path spelled = folder / Utf8Path(name);
  if (fs::exists(fs::symlink_status(spelled, ec))) return spelled;
  platform::ListedPath listed;
  switch (platform::FindListedPath(folder, name, listings_, listed)) {
    case platform::Listed::Found:
      return folder / listed.rel;
    case platform::Listed::Absent:
      return std::nullopt;
    case platform::Listed::Unknown:
      break;
  }
  return platform::FindPathNoCase(folder, name);
}

MediumEntry MediumFiles::Look(std::string_view path) const {
  MediumEntry entry;
  if (root_.empty()) return entry;
  const fs::path wanted = Utf8Path(NativeSeparators(path)).lexically_normal();
  const fs::path& root = rootPath_;
  const fs::path rel = wanted.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return entry;
  std::error_code ec;
  if (rel == ".") {
    if (fs::is_directory(root, ec)) entry = {EntryKind::Folder, root, 0};
    return entry;
  }
  // Every folder on the way is a real folder below the root; only the entry itself may be
  // a link or something other than a file or folder.
  std::optional<fs::path> found;
  const fs::path parent = rel.parent_path();
  if (parent.empty()) {
    found = FindInFolder(root, platform::ToWindowsPath(rel));
  } else {
    const std::optional<fs::path>& folder = RealFolder(platform::ToWindowsPath(parent));
    if (folder) found = FindInFolder(*folder, platform::ToWindowsPath(rel.filename()));
  }
  if (!found) return entry;
  entry.path = *found;
  entry.kind = EntryKind::Special;
  const fs::file_status own = fs::symlink_status(*found, ec);
  if (ec) return entry;
  fs::path target = *found;
  fs::file_status status = own;
  if (fs::is_symlink(own)) {
    target = fs::canonical(*found, ec);
    if (ec) return entry;  // a link to nothing, or a loop of links
    fs::path realRoot = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) realRoot = root;
    if (!platform::IsWithinFolder(realRoot, target)) {
      entry.kind = EntryKind::Outside;
      return entry;
    }
    status = fs::status(target, ec);
    if (ec || fs::is_directory(status)) return entry;  // a link to a folder is not entered
  }
  if (fs::is_regular_file(status)) {
    entry.kind = EntryKind::File;
    entry.size = fs::file_size(target, ec);
    if (ec) entry.size = 0;
  } else if (fs::is_directory(status)) {
    entry.kind = EntryKind::Folder;
  }
  return entry;
}

namespace {

// A part of a path that names itself: not empty, not "." or "..".
bool IsPlainPart(std::string_view part) { return !part.empty() && part != "." && part != ".."; }

// Every part between separators plain: the path is in normal form as it stands.
bool AllPlainParts(std::string_view rel) {
  if (rel.empty()) return true;
  for (const std::string& part : SplitAt(rel, kSep)) {
    if (!IsPlainPart(part)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> MediumFiles::FileText(std::string_view path) const {
  const auto looked = [&]() -> std::optional<std::string> {
    const MediumEntry entry = Look(path);
    if (entry.kind != EntryKind::File) return std::nullopt;
    return PathText(entry.path);
  };
  // A path below the root in normal form is the root's text, its folders and the name: Look
  // would take the same folder and the same name out of it.
  const std::string native = NativeSeparators(path);
  if (rootText_.empty() || !native.starts_with(rootText_)) return looked();
  const std::string_view rel = std::string_view(native).substr(rootText_.size());
  const auto sep = rel.find_last_of(kSep);
  const std::string_view folderRel = sep == std::string_view::npos ? std::string_view() : rel.substr(0, sep);
  const std::string_view name = sep == std::string_view::npos ? rel : rel.substr(sep + 1);
  if (!IsPlainPart(name)) return looked();
  auto listed = listedFolders_.find(folderRel);
  if (listed == listedFolders_.end()) {
    ListedFolder folder;
    if (!AllPlainParts(folderRel)) {
      folder.plain = false;
    } else if (const std::optional<fs::path> real =
                   folderRel.empty() ? rootPath_ : RealFolder(platform::ToWindowsPath(Utf8Path(folderRel))))
    {
      folder.text = WithTrailingSeparator(PathText(*real));
      const std::vector<platform::DirEntry>& entries = listings_.Entries(*real, platform::DirFields::TypesOnly);
      // An empty listing may be a folder that cannot be listed, where a name is still found.
      if (!entries.empty()) folder.entries = &entries;
    }
    listed = listedFolders_.emplace(std::string(folderRel), std::move(folder)).first;
  }
  const ListedFolder& folder = listed->second;
  if (!folder.plain) return looked();
  if (!folder.text) return std::nullopt;  // no such folder below the root
  if (folder.entries == nullptr) return looked();
  // Listings stand sorted by the upper-cased name: the names alike but for case together,
  // the one spelled as asked taken first, else the first of them (as FindInFolder takes it).
  const std::vector<platform::DirEntry>& entries = *folder.entries;
  auto at = std::lower_bound(entries.begin(), entries.end(), name, [](const platform::DirEntry& e, std::string_view key) {
    return platform::CompareAsciiNoCase(e.name, key) < 0;
  });
  const platform::DirEntry* match = nullptr;
  for (; at != entries.end() && platform::EqualsAsciiNoCase(at->name, name); ++at) {
    if (match == nullptr) match = &*at;
    if (at->name == name) {
      match = &*at;
      break;
    }
  }
  if (match == nullptr) return std::nullopt;
  // A link, a folder or anything else is Look's to tell.
  if (!match->isRegular || match->isSymlink) return looked();
  return *folder.text + match->name;
}

std::optional<fs::path> MediumFiles::Find(std::string_view path) const {
  const MediumEntry entry = Look(path);
  if (entry.kind != EntryKind::File && entry.kind != EntryKind::Folder) return std::nullopt;
  return entry.path;
}

std::optional<std::string> CannotOpenText(const MediumEntry& entry) {
  const std::u8string u = entry.path.u8string();
  const std::string path(u.begin(), u.end());
  if (entry.kind == EntryKind::Outside) return WithPath(kLinkOutOfMedium, path);
  if (entry.kind == EntryKind::Special) return WithPath(kNotARegularFile, path);
  return std::nullopt;
}

}  // namespace varnel::viewer
