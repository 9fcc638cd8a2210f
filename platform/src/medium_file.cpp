#include "platform/medium_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/listing_cache.h"
#include "platform/paths.h"

#if !defined(_WIN32)
#  include <cerrno>
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace varnel::platform {
namespace fs = std::filesystem;

namespace {

fs::path CanonicalRoot(const fs::path& root) {
  std::error_code ec;
  fs::path absolute = fs::absolute(root, ec);
  if (ec) absolute = root;
  fs::path real = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : real;
}

// The real path of asked, a path of the medium of root whose real path is realRoot. Below
// the root, a path through no link is the root's real path and the same names: a stat for
// each folder there (asked itself was looked at already: askedIsLink), where resolving every
// component of the whole path costs one call each.
std::optional<fs::path> RealPath(const fs::path& root, const fs::path& realRoot, const fs::path& asked,
                                 bool askedIsLink) {
  std::error_code ec;
  // The names of asked after those of root (a trailing separator of root left aside).
  auto at = asked.begin();
  bool plain = true;
  for (const fs::path& part : root) {
    if (part.empty()) continue;
    if (at == asked.end() || *at != part) {
      plain = false;
      break;
    }
    ++at;
  }
  fs::path real = realRoot;
  fs::path step = root;
  for (plain = plain && at != asked.end(); plain && at != asked.end(); ++at) {
    if (at->empty() || *at == "." || *at == "..") {
      plain = false;
      break;
    }
    step /= *at;
    real /= *at;
    if (std::next(at) == asked.end()) {
      plain = !askedIsLink;
      continue;
    }
    const fs::file_status status = fs::symlink_status(step, ec);
    plain = !ec && !fs::is_symlink(status);
  }
  if (plain) return real;
  real = fs::canonical(asked, ec);
  if (ec) return std::nullopt;  // dangling link, or a loop of links
  return real;
}

// What the file itself is, not following a link, and its size when it is a regular file.
struct OwnStatus {
  bool present = false;
  bool link = false;
  bool regular = false;
  std::uintmax_t size = 0;
};

OwnStatus StatusOf(const fs::path& asked) {
  OwnStatus own;
#if !defined(_WIN32)
  struct stat st {};
  if (::lstat(asked.c_str(), &st) != 0) return own;
  own.present = true;
  own.link = S_ISLNK(st.st_mode);
  own.regular = S_ISREG(st.st_mode);
  if (own.regular) own.size = static_cast<std::uintmax_t>(st.st_size);
#else
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(asked, ec);
  if (ec || !fs::exists(status)) return own;
  own.present = true;
  own.link = fs::is_symlink(status);
  own.regular = fs::is_regular_file(status);
  if (own.regular) {
    own.size = fs::file_size(asked, ec);
    if (ec) own.size = 0;
  }
#endif
  return own;
}

}  // namespace

MediumFile InspectMediumFile(const fs::path& root, const fs::path& file, ListingCache* listing) {
  MediumFile result;
  result.path = file;
  const fs::path asked = file.is_relative() ? root / file : file;
  const OwnStatus own = StatusOf(asked);
  if (!own.present) return result;
  // The root is resolved once while listing holds the medium.
  const fs::path realRoot = listing != nullptr && listing->Holding() ? listing->RealRoot(root, CanonicalRoot)
                                                                     : CanonicalRoot(root);
  // Every link on the way is resolved, so one that leads out of the medium is seen as outside.
  const std::optional<fs::path> real = RealPath(root, realRoot, asked, own.link);
  if (!real) return result;
  if (!IsWithinFolder(realRoot, *real)) {
    result.kind = MediumFileKind::Outside;
    return result;
  }
  std::error_code ec;
  const bool regular = own.link ? fs::is_regular_file(fs::status(*real, ec)) && !ec : own.regular;
  if (!regular) {
    result.kind = MediumFileKind::NotRegular;
    return result;
  }
  result.kind = MediumFileKind::Regular;
  result.path = *real;
  if (!own.link) {
    result.size = own.size;
    return result;
  }
  result.size = fs::file_size(*real, ec);
  if (ec) result.size = 0;
  return result;
}

MediumFile FindMediumFile(const fs::path& root, std::string_view windowsRel) {
  return FindMediumFile(root, windowsRel, nullptr);
}

MediumFile FindMediumFile(const fs::path& root, std::string_view windowsRel, ListingCache* listing) {
  // The path it would have, made only when it is not there.
  const auto absent = [&] {
    MediumFile none;
    none.path = JoinWindowsPath(root, windowsRel);
    return none;
  };
  if (listing != nullptr && listing->Holding()) {
    ListedPath listed;
    switch (FindListedPath(root, windowsRel, *listing, listed)) {
      case Listed::Absent:
        return absent();
      case Listed::Found:
        // Neither the file nor a folder on its way is a link: it lies where the resolved root says.
        if (listed.entry.isRegular) {
          MediumFile result;
          result.kind = MediumFileKind::Regular;
          result.path = listing->RealRoot(root, CanonicalRoot) / listed.rel;
          if (listed.sized) {
            result.size = listed.entry.size;
          } else {
            std::error_code ec;
            const std::uintmax_t size = fs::file_size(result.path, ec);
            result.size = ec ? 0 : size;
          }
          return result;
        }
        if (!listed.entry.isSymlink) {  // a folder, pipe, socket or device
          MediumFile other;
          other.kind = MediumFileKind::NotRegular;
          other.path = root / listed.rel;
          return other;
        }
        return InspectMediumFile(root, root / listed.rel, listing);
      case Listed::Unknown:
        break;
    }
  }
  const auto found = FindPathNoCase(root, windowsRel);
  if (!found) return absent();
  return InspectMediumFile(root, *found, listing);
}

MediumFileReader::MediumFileReader(const fs::path& root, const fs::path& file, ListingCache* listing) {
  const MediumFile found = InspectMediumFile(root, file, listing);
  kind_ = found.kind;
  if (!found.ok()) return;
#if defined(_WIN32)
  file_ = _wfopen(found.path.c_str(), L"rb");
  if (file_ == nullptr) kind_ = MediumFileKind::Absent;
#else
  // Without blocking, and without following a link swapped in since the check: a pipe put
  // in the file's place must not hang the open.
  fd_ = ::open(found.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) {
    kind_ = MediumFileKind::Absent;
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    kind_ = MediumFileKind::NotRegular;
    return;
  }
  // A regular file never blocks; clear the flag so reads behave as usual.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
#endif
}

MediumFileReader::~MediumFileReader() {
#if defined(_WIN32)
  if (file_) std::fclose(static_cast<std::FILE*>(file_));
#else
  if (fd_ >= 0) ::close(fd_);
#endif
}

bool MediumFileReader::IsOpen() const {
#if defined(_WIN32)
  return file_ != nullptr;
#else
  return fd_ >= 0;
#endif
}

long long MediumFileReader::Read(char* buffer, std::size_t size) {
  if (!IsOpen()) return -1;
#if defined(_WIN32)
  auto* f = static_cast<std::FILE*>(file_);
  const std::size_t got = std::fread(buffer, 1, size, f);
  if (got == 0 && std::ferror(f)) return -1;
  return static_cast<long long>(got);
#else
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
#endif
}

std::optional<std::string> ReadMediumFile(const fs::path& root, const fs::path& file, ListingCache* listing) {
  MediumFileReader reader(root, file, listing);
  if (!reader.IsOpen()) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const long long got = reader.Read(chunk, sizeof chunk);
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

bool CopyMediumFile(const fs::path& root, const fs::path& file, const fs::path& target, ListingCache* listing) {
  std::error_code ec;
  fs::remove(target, ec);
  MediumFileReader reader(root, file, listing);
  if (!reader.IsOpen()) return false;
  bool ok = true;
  {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    char chunk[65536];
    for (;;) {
      const long long got = reader.Read(chunk, sizeof chunk);
      if (got < 0) {
        ok = false;
        break;
      }
      if (got == 0) break;
      out.write(chunk, static_cast<std::streamsize>(got));
    }
    ok = ok && bool(out.flush());
  }
  if (!ok) fs::remove(target, ec);
  return ok;
}

}  // namespace varnel::platform
