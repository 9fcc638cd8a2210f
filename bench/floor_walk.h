#pragma once
// The walk the floors of bench/run_ratio share: every folder of a medium listed (names and
// types, as the folder checks must), and each file a check cannot do without handed to the
// floor's reader once: every management XML and DTD, every drawing (.P21, .P2Z) below a
// drawing or survey folder, and every report PDF lying directly in REPORT or OPENREP (the
// PDFs the PDF check inspects; the originals in their ORG folders are only looked up). No
// file is stat'ed: a listed document is known to exist from its folder's listing.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace floor_walk {

struct Totals {
  unsigned long folders = 0;
  unsigned long entries = 0;
  unsigned long filesRead = 0;
  unsigned long long bytesRead = 0;
};

inline std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

inline bool EndsWith(const std::string& text, const char* end) {
  const std::string tail(end);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A file a check must read, by its name and the top folder of the medium it lies in (empty for
// the medium root); top is upper-cased, depth counts the folders below the root.
struct MustReadFile {
  std::string path;
  std::string relative;  // from the medium's root, '/' between names
  std::string upperName;
  int depth = 0;
};

inline bool MustRead(const std::string& upper, const std::string& top, int depth) {
  if (EndsWith(upper, ".XML") || EndsWith(upper, ".DTD")) return true;
  if (EndsWith(upper, ".P21") || EndsWith(upper, ".P2Z"))
    return top == "DRAWING" || top == "DRAWINGS" || top == "DRAWINGF" || top == "SURVEY";
  if (EndsWith(upper, ".PDF")) return depth == 1 && (top == "REPORT" || top == "OPENREP");
  return false;
}

// Reads the file whole through block, counting its bytes; each block read is handed to take
// when it is given.
using Take = std::function<void(const char* bytes, std::size_t size)>;
inline bool ReadWhole(const std::string& path, std::vector<char>& block, Totals& totals, const Take& take = {}) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  for (;;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0) {
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    totals.bytesRead += static_cast<unsigned long long>(got);
    if (take) take(block.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  ++totals.filesRead;
  return true;
}

using Reader = std::function<bool(const MustReadFile&)>;

inline bool Walk(const std::string& folder, const std::string& relative, const std::string& top, int depth,
                 const Reader& read, Totals& totals) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    std::perror(folder.c_str());
    return false;
  }
  ++totals.folders;
  std::vector<std::pair<std::string, bool>> entries;  // name, is a folder
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {  // a file system without types in its listings
      struct stat st {};
      isFolder = ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }
    entries.emplace_back(name, isFolder);
  }
  ::closedir(dir);
  totals.entries += entries.size();
  bool ok = true;
  for (const auto& [name, isFolder] : entries) {
    const std::string path = folder + "/" + name;
    const std::string below = relative.empty() ? name : relative + "/" + name;
    if (isFolder) {
      ok = Walk(path, below, depth == 0 ? Upper(name) : top, depth + 1, read, totals) && ok;
      continue;
    }
    MustReadFile file{path, below, Upper(name), depth};
    if (MustRead(file.upperName, top, depth) && !read(file)) {
      std::perror(path.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace floor_walk
