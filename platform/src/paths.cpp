#include "platform/paths.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <system_error>

#include "platform/listing_cache.h"
#include "platform/medium_file.h"
#include "platform/upper_case.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <cerrno>
#  include <dirent.h>
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace varnel::platform {
namespace fs = std::filesystem;

namespace {

fs::path Utf8ToPath(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::vector<std::string_view> SplitWindowsPath(std::string_view rel) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= rel.size(); ++i) {
    if (i == rel.size() || rel[i] == '\\' || rel[i] == '/') {
      if (i > start) parts.push_back(rel.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool ExistsNoFollow(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}


#if !defined(_WIN32)

// Removes the entries of an open directory, never following a link; closes dirFd.
bool RemoveContents(int dirFd) {
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return false;
  }
  bool ok = true;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir)) {
    std::string_view n = e->d_name;
    if (n != "." && n != "..") names.emplace_back(n);
  }
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = ok && errno == ENOENT;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0 || !RemoveContents(sub)) ok = false;
      if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0) ok = false;
    } else if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT) {
      ok = false;
    }
  }
  ::closedir(dir);
  return ok;
}

bool RemoveNoFollow(const fs::path& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlink(target.c_str()) == 0;
  int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = RemoveContents(fd);
  return ::rmdir(target.c_str()) == 0 && ok;
}

#else

bool RemoveNoFollow(const fs::path& target) {
  std::error_code ec;
  fs::remove_all(target, ec);
  return !ec;
}

#endif

}  // namespace

fs::path FromWindowsPath(std::string_view windowsPath) {
  std::string s(windowsPath);
  std::replace(s.begin(), s.end(), '\\', '/');
  return Utf8ToPath(s).make_preferred();
}

std::string PathToUtf8(const fs::path& path) {
  std::u8string u = path.u8string();
  return std::string(u.begin(), u.end());
}

std::string ToWindowsPath(const fs::path& path) {
  std::string s = PathToUtf8(path);
  std::replace(s.begin(), s.end(), '/', '\\');
  return s;
}

fs::path JoinWindowsPath(const fs::path& root, std::string_view windowsRel) {
  // A leading separator must not replace the root.
  while (!windowsRel.empty() && (windowsRel.front() == '\\' || windowsRel.front() == '/')) {
    windowsRel.remove_prefix(1);
  }
  if (windowsRel.empty()) return root;
#if defined(_WIN32)
  return root / FromWindowsPath(windowsRel);
#else
  // The text of root / rel made at once and parsed once: a root with a file name part gets a
  // separator before the part added, as operator/ gives it.
  std::string text;
  text.reserve(root.native().size() + 1 + windowsRel.size());
  text = root.native();
  if (!text.empty() && text.back() != '/') text += '/';
  const std::size_t at = text.size();
  text += windowsRel;
  std::replace(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\\', '/');
  return fs::path(std::move(text));
#endif
}

std::optional<fs::path> FindPathNoCase(const fs::path& root, std::string_view windowsRel) {
  fs::path current = root;
  // The status of current once a part was looked up: each part is asked for once.
  std::optional<fs::file_status> status;
  std::vector<std::string_view> parts = SplitWindowsPath(windowsRel);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    if (part == ".") continue;
    if (part == "..") return std::nullopt;  // lookups stay below the root
    fs::path found = current / Utf8ToPath(part);
    std::error_code ec;
    fs::file_status st = fs::symlink_status(found, ec);
    if (!fs::exists(st)) {
      found.clear();
      std::string wanted = AsciiUpperCase(part);
      // Names and types are all it takes: no size is asked for.
      for (const DirEntry& e : ListDirectory(current, DirFields::TypesOnly)) {
        if (AsciiUpperCase(e.name) == wanted) {
          found = current / Utf8ToPath(e.name);
          break;
        }
      }
      if (found.empty()) return std::nullopt;
      st = fs::symlink_status(found, ec);
    }
    // Only a real directory leads further down; a link to one is not entered.
    if (i + 1 < parts.size() && !fs::is_directory(st)) return std::nullopt;
    current = std::move(found);
    status = st;
  }
  if (status ? !fs::exists(*status) : !ExistsNoFollow(current)) return std::nullopt;
  return current;
}

namespace {

// text / name as operator/ writes it, for a name that is one part (an entry of a listing).
void AppendPart(fs::path::string_type& text, const std::string& name) {
#if defined(_WIN32)
  text = (fs::path(text) / Utf8ToPath(name)).native();
#else
  if (!text.empty() && text.back() != '/') text += '/';
  text += name;
#endif
}

}  // namespace

Listed FindListedPath(const fs::path& root, std::string_view windowsRel, ListingCache& listing, ListedPath& found) {
  const std::vector<std::string_view> parts = SplitWindowsPath(windowsRel);
  if (root.empty() || parts.empty()) return Listed::Unknown;
  // The folders on the way as texts: a path is made of the part found only at the end.
  fs::path::string_type folder = root.native();
  fs::path::string_type rel;
  std::size_t parentLength = folder.size();
  const DirEntry* last = nullptr;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (part == ".") continue;
    if (part == "..") return Listed::Absent;  // lookups stay below the root
    // Listings are sorted by upper-cased name, then by the name itself: the names that
    // match without regard to case stand together, in the order a listing walk meets them.
    const std::vector<DirEntry>& entries = listing.EntriesOf(folder, DirFields::TypesOnly);
    if (entries.empty()) return Listed::Unknown;
    auto at = std::lower_bound(entries.begin(), entries.end(), part, [](const DirEntry& e, std::string_view key) {
      return CompareAsciiNoCase(e.name, key) < 0;
    });
    const DirEntry* match = nullptr;
    for (; at != entries.end() && EqualsAsciiNoCase(at->name, part); ++at) {
      if (match == nullptr) match = &*at;  // the first of the same name in any case
      if (at->name == part) {            // the name as spelled comes first
        match = &*at;
        break;
      }
    }
    if (match == nullptr) return Listed::Absent;
    // Only a real directory leads further down; a link to one is not entered.
    if (i + 1 < parts.size() && !match->isDirectory) return Listed::Absent;
    parentLength = folder.size();
    AppendPart(rel, match->name);
    AppendPart(folder, match->name);
    last = match;
  }
  if (last == nullptr) return Listed::Unknown;  // only "." parts: the root itself
  found.rel = fs::path(std::move(rel));
  found.entry = *last;
  found.sized = listing.HasSizesOf(folder.substr(0, parentLength));
  return Listed::Found;
}

std::optional<fs::path> FindPathNoCase(const fs::path& root, std::string_view windowsRel, ListingCache* listing) {
  if (listing == nullptr || !listing->Holding()) return FindPathNoCase(root, windowsRel);
  ListedPath found;
  switch (FindListedPath(root, windowsRel, *listing, found)) {
    case Listed::Found:
      return root / found.rel;
    case Listed::Absent:
      return std::nullopt;
    case Listed::Unknown:
      break;
  }
  return FindPathNoCase(root, windowsRel);
}

namespace {

#if defined(_WIN32)
std::vector<DirEntry> ReadEntries(const fs::path& folder, DirFields fields) {
  std::vector<DirEntry> entries;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    DirEntry e;
    e.name = PathToUtf8(it->path().filename());
    std::error_code sec;
    fs::file_status st = it->symlink_status(sec);
    e.isSymlink = fs::is_symlink(st);
    e.isDirectory = fs::is_directory(st);
    e.isRegular = fs::is_regular_file(st);
    if (e.isRegular && fields == DirFields::TypesAndSizes) {
      std::uintmax_t size = fs::file_size(it->path(), sec);
      e.size = sec ? 0 : size;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}
#else
// The entry's type from the listing itself where the file system gives it; one lstat,
// relative to the open folder, only for what it cannot tell (a regular file's size, or a
// file system that leaves types unknown).
std::vector<DirEntry> ReadEntries(const fs::path& folder, DirFields fields) {
  std::vector<DirEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  const int fd = ::dirfd(dir);
  for (;;) {
    errno = 0;
    const dirent* d = ::readdir(dir);
    if (d == nullptr) break;
    const std::string_view name(d->d_name);
    if (name == "." || name == "..") continue;
    DirEntry e;
    e.name = std::string(name);
    const bool needStat =
        d->d_type == DT_UNKNOWN || (d->d_type == DT_REG && fields == DirFields::TypesAndSizes);
    if (!needStat) {
      e.isSymlink = d->d_type == DT_LNK;
      e.isDirectory = d->d_type == DT_DIR;
      e.isRegular = d->d_type == DT_REG;
    } else if (struct stat st {}; ::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      e.isSymlink = S_ISLNK(st.st_mode);
      e.isDirectory = S_ISDIR(st.st_mode);
      e.isRegular = S_ISREG(st.st_mode);
      if (e.isRegular && fields == DirFields::TypesAndSizes) e.size = static_cast<std::uint64_t>(st.st_size);
    }
    entries.push_back(std::move(e));
  }
  ::closedir(dir);
  return entries;
}
#endif

}  // namespace

namespace {

// The first 8 bytes of a name upper-cased, big-endian: ordered as the names' first 8 bytes
// are (a name holds no NUL, so a shorter one comes first), one comparison for most pairs.
std::uint64_t OrderKey(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    unsigned char c = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 0x20);
    key = (key << 8) | c;
  }
  return key;
}

}  // namespace

std::vector<DirEntry> ListDirectory(const fs::path& folder, DirFields fields) {
  std::vector<DirEntry> entries = ReadEntries(folder, fields);
  // Keys and positions are sorted, the entries moved once into their order.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
  order.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) order.emplace_back(OrderKey(entries[i].name), static_cast<std::uint32_t>(i));
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    const std::string& x = entries[a.second].name;
    const std::string& y = entries[b.second].name;
    const int byCase = CompareAsciiNoCase(x, y);
    return byCase != 0 ? byCase < 0 : x < y;
  });
  std::vector<DirEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& [key, at] : order) sorted.push_back(std::move(entries[at]));
  return sorted;
}

void AddSizes(const fs::path& folder, std::vector<DirEntry>& entries) {
#if defined(_WIN32)
  for (DirEntry& e : entries) {
    if (!e.isRegular) continue;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(folder / Utf8ToPath(e.name), ec);
    e.size = ec ? 0 : size;
  }
#else
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (DirEntry& e : entries) {
    if (!e.isRegular) continue;
    struct stat st {};
    const bool got = fd >= 0 && ::fstatat(fd, e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    e.size = got ? static_cast<std::uint64_t>(st.st_size) : 0;
  }
  if (fd >= 0) ::close(fd);
#endif
}

int CountFilesBelow(const std::filesystem::path& folder, ListingCache* listing, const std::filesystem::path& root) {
  int count = 0;
  std::vector<DirEntry> own;
  for (const DirEntry& entry : ListedEntries(listing, folder, own, DirFields::TypesOnly)) {
    // The path is made only for what is entered or followed: a plain file is counted as listed.
    if (entry.isRegular) {
      ++count;
    } else if (entry.isDirectory) {
      count += CountFilesBelow(folder / Utf8ToPath(entry.name), listing, root);
    } else if (entry.isSymlink && InspectMediumFile(root.empty() ? folder : root, folder / Utf8ToPath(entry.name)).ok()) {
      ++count;
    }
  }
  return count;
}

bool RemoveTreeWithin(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  if (root.empty() || path.empty()) return false;
  fs::path rootLexical = fs::absolute(root, ec).lexically_normal();
  if (ec) return false;
  if (!rootLexical.has_filename()) rootLexical = rootLexical.parent_path();
  fs::path rootReal = fs::weakly_canonical(rootLexical, ec);
  if (ec || rootReal == rootReal.root_path()) return false;  // never a whole file system

  fs::path target = (path.is_relative() ? rootLexical / path : path).lexically_normal();
  if (ec) return false;
  if (!target.has_filename()) target = target.parent_path();
  if (!target.has_filename() || target.filename() == "..") return false;  // file-system root

  if (target != rootLexical) {
    // Resolve the folders above the target (links there would lead elsewhere),
    // but not the target itself: a link is removed, not followed.
    fs::path parent = fs::weakly_canonical(target.parent_path(), ec);
    if (ec) return false;
    target = parent / target.filename();
    if (!IsWithinFolder(rootReal, target)) return false;
  }
  return RemoveNoFollow(target);
}

bool IsWithinFolder(const fs::path& base, const fs::path& inner) {
  auto b = base.begin(), i = inner.begin();
  for (; b != base.end(); ++b, ++i) {
    if (b->empty()) continue;  // trailing separator
    if (i == inner.end() || *i != *b) return false;
  }
  return true;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find_first_of("\\/:") != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

bool LiesWithin(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  const fs::path rootReal = fs::weakly_canonical(fs::absolute(root, ec), ec);
  if (ec || rootReal.empty()) return false;
  const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec || target == rootReal) return false;
  return IsWithinFolder(rootReal, target);
}

std::optional<fs::path> PathFromNames(const fs::path& root, std::initializer_list<std::string_view> names) {
  fs::path current = root;
  bool onDisk = true;
  for (std::string_view name : names) {
    if (!IsPlainName(name)) return std::nullopt;
    fs::path next = current / Utf8ToPath(name);
    if (onDisk && !ExistsNoFollow(next)) {
      const std::string wanted = AsciiUpperCase(name);
      next.clear();
      for (const DirEntry& e : ListDirectory(current)) {
        if (AsciiUpperCase(e.name) == wanted) {
          next = current / Utf8ToPath(e.name);
          break;
        }
      }
      if (next.empty()) {
        onDisk = false;
        next = current / Utf8ToPath(name);
      }
    }
    current = std::move(next);
  }
  if (!LiesWithin(root, current)) return std::nullopt;
  return current;
}

namespace {

// Set once at the start of a tool, before any thread or plug-in reads it.
fs::path& ProgramFolderOverride() {
  static fs::path folder;
  return folder;
}

}  // namespace

void SetProgramFolder(const fs::path& folder) { ProgramFolderOverride() = folder; }

fs::path ProgramFolder() {
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
#if defined(_WIN32)
  std::wstring buffer(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  buffer.resize(n);
  return fs::path(buffer).parent_path();
#else
  // The program's own file is asked for once: the programs ask for their folder often.
  static const fs::path folder = [] {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
  }();
  if (folder.empty()) {
    std::error_code ec;
    return fs::current_path(ec);
  }
  return folder;
#endif
}

}  // namespace varnel::platform
