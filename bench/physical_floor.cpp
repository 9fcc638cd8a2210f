// The physical floor of a check, the baseline of bench/run_ratio: what any correct check of
// the media must do at the least. It lists every folder (names and types, as the folder
// checks must), and reads once, whole, the files whose content a check cannot do without:
// every management XML and DTD, every drawing (.P21, .P2Z) below a drawing or survey folder,
// and every report PDF lying directly in REPORT or OPENREP (the PDFs the PDF check
// inspects; the originals in their ORG folders are only looked up). Nothing else is read and
// no file is stat'ed: a listed document is known to exist from its folder's listing.
//
//     physical_floor MEDIUM...
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Totals {
  unsigned long folders = 0;
  unsigned long entries = 0;
  unsigned long filesRead = 0;
  unsigned long long bytesRead = 0;
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWith(const std::string& text, const char* end) {
  const std::string tail(end);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether a check must read the file: by its name and the top folder of the medium it lies in
// (empty for the medium root); top is upper-cased, depth counts the folders below the root.
bool MustRead(const std::string& name, const std::string& top, int depth) {
  const std::string upper = Upper(name);
  if (EndsWith(upper, ".XML") || EndsWith(upper, ".DTD")) return true;
  if (EndsWith(upper, ".P21") || EndsWith(upper, ".P2Z"))
    return top == "DRAWING" || top == "DRAWINGS" || top == "DRAWINGF" || top == "SURVEY";
  if (EndsWith(upper, ".PDF")) return depth == 1 && (top == "REPORT" || top == "OPENREP");
  return false;
}

bool ReadWhole(const std::string& path, std::vector<char>& block, Totals& totals) {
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
  }
  ::close(fd);
  ++totals.filesRead;
  return true;
}

bool Walk(const std::string& folder, const std::string& top, int depth, std::vector<char>& block, Totals& totals) {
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
    if (isFolder) {
      ok = Walk(path, depth == 0 ? Upper(name) : top, depth + 1, block, totals) && ok;
    } else if (MustRead(name, top, depth) && !ReadWhole(path, block, totals)) {
      std::perror(path.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: physical_floor MEDIUM...\n");
    return 2;
  }
  std::vector<char> block(1 << 20);
  Totals totals;
  bool ok = true;
  for (int i = 1; i < argc; ++i) ok = Walk(argv[i], "", 0, block, totals) && ok;
  std::printf("%lu folders, %lu entries, %lu files read, %llu bytes\n", totals.folders, totals.entries,
              totals.filesRead, totals.bytesRead);
  return ok ? 0 : 1;
}
