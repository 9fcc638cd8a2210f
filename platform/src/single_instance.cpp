/*
 * Lets one holder at a time own a name, so that a program can tell whether it is already running.
 * TryAcquire returns a lock object when the name was free, null when another holder has it, and
 * throws when neither can be told. The object's lifetime is the hold: its destructor gives the
 * name up. Windows uses a named mutex, other systems a flock on a file in the user's temp folder.
 */
#include "platform/single_instance.h"

#include <cstdio>
#include <stdexcept>

#include "platform/temp_folder.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <cerrno>
#  include <fcntl.h>
#  include <sys/file.h>
#  include <unistd.h>
#endif

namespace varnel::platform {
namespace {

// The name becomes a file name: anything but plain characters is hex-escaped.
std::string LockFileName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // "%" is escaped too, so different names give different files: "a b" becomes "a%20b.lock",
      // "a%20b" becomes "a%2520b.lock". The four bytes hold "%", two digits and the terminator.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out + ".lock";
}

}  // namespace

#if defined(_WIN32)

std::unique_ptr<SingleInstanceLock> SingleInstanceLock::TryAcquire(const std::string& name) {
  // A local (per-session) mutex, as the programs always had.
  std::string full = "Local\\" + name;
  HANDLE h = CreateMutexA(nullptr, TRUE, full.c_str());
  if (h == nullptr) throw std::runtime_error("多重起動の確認ができません。");
  // CreateMutexA also returns a handle when the mutex exists; only the last error tells the cases
  // apart, so it is read before any other call.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    return nullptr;
  }
  return std::unique_ptr<SingleInstanceLock>(new SingleInstanceLock(static_cast<int>(reinterpret_cast<intptr_t>(h))));
}

SingleInstanceLock::~SingleInstanceLock() {
  HANDLE h = reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd_));
  ReleaseMutex(h);
  CloseHandle(h);
}

#else

std::unique_ptr<SingleInstanceLock> SingleInstanceLock::TryAcquire(const std::string& name) {
  std::filesystem::path file = UserTempFolder() / LockFileName(name);
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw std::runtime_error("多重起動の確認用ファイル「" + file.string() + "」を開けません。");
  // flock belongs to this open file: a second open, even in this process, is refused.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Kept before close, which may change errno.
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return nullptr;
    throw std::runtime_error("多重起動の確認ができません。");
  }
  return std::unique_ptr<SingleInstanceLock>(new SingleInstanceLock(fd));
}

// Closing drops the flock. The file stays: were it deleted, one process could hold the old file
// while another locks a new one of the same name.
SingleInstanceLock::~SingleInstanceLock() { ::close(fd_); }

#endif

SingleInstanceLock::SingleInstanceLock(int fd) : fd_(fd) {}

}  // namespace varnel::platform
