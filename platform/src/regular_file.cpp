#include "platform/regular_file.h"

#include <fstream>
#include <system_error>

#if !defined(_WIN32)
#  include <cerrno>
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace varnel::platform {

namespace fs = std::filesystem;

bool IsRegularFileOrAbsent(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A dangling link is refused too: writing through it would create a file elsewhere.
  if (status.type() == fs::file_type::not_found) return !fs::is_symlink(fs::symlink_status(path, ec));
  return !ec && fs::is_regular_file(status);
}

#if defined(_WIN32)
RegularFileWrite WriteRegularFile(const fs::path& path, std::string_view bytes) {
  if (!IsRegularFileOrAbsent(path)) return RegularFileWrite::NotRegular;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return RegularFileWrite::CannotOpen;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? RegularFileWrite::Written : RegularFileWrite::WriteFailed;
}
#else
RegularFileWrite WriteRegularFile(const fs::path& path, std::string_view bytes) {
  if (!IsRegularFileOrAbsent(path)) return RegularFileWrite::NotRegular;
  // Opened without blocking and without truncating: a pipe without a reader fails at once,
  // and nothing that turns out not to be a regular file is changed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ENXIO || errno == EISDIR ? RegularFileWrite::NotRegular : RegularFileWrite::CannotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return RegularFileWrite::NotRegular;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  bool ok = ::ftruncate(fd, 0) == 0 && flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    ok = wrote > 0;
    if (ok) done += static_cast<std::size_t>(wrote);
  }
  ok = ::close(fd) == 0 && ok;
  return ok ? RegularFileWrite::Written : RegularFileWrite::WriteFailed;
}
#endif

}  // namespace varnel::platform
