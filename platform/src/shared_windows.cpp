// Copy-data between processes. On Windows a shared window is a real window (FindWindow,
// WM_COPYDATA). Here it is a local socket named after the class and caption in the user's
// private temporary folder; a message is the id, the size and the bytes, answered by the
// handler's result.
#include "shared_windows.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/cp932.h"
#include "platform/temp_folder.h"
#include "platform/upper_case.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <poll.h>
#  include <sys/socket.h>
#  include <sys/stat.h>
#  include <sys/time.h>
#  include <sys/un.h>
#  include <unistd.h>
#endif

namespace varnel::platform {

namespace shared_windows {
namespace {

// A sender waits this long for the receiver to take and answer a message.
constexpr int kSendTimeLimitSeconds = 30;
// Copy-data larger than this is refused by a receiver.
constexpr std::uint64_t kMaxMessageBytes = 1u << 20;

// The shared windows found so far, by id (index + kSharedBit).
struct Found {
  // Guards the list, which Find extends and Send reads. Entries are not removed, because an id
  // holds an index and must keep pointing at the same window.
  std::mutex mutex;
#if defined(_WIN32)
  std::vector<HWND> windows;
#else
  std::vector<std::string> windows;  // socket paths
#endif
};
Found& TheFound() {
  static Found found;
  return found;
}

// Gives a window already in the list its old id, so repeated look-ups do not make it grow. The
// third different window gets kSharedBit | 2.
template <class T>
WindowId Remember(T window) {
  Found& f = TheFound();
  std::lock_guard lock(f.mutex);
  for (std::size_t i = 0; i < f.windows.size(); ++i) {
    if (f.windows[i] == window) return kSharedBit | i;
  }
  f.windows.push_back(window);
  return kSharedBit | (f.windows.size() - 1);
}

#if !defined(_WIN32)

// FindWindow compares without regard to case: so does the channel's name.
std::string SocketPath(std::string_view className, std::string_view caption) {
  std::uint64_t hash = 14695981039346656037ull;
  // The line break keeps the two parts distinct: "ab" with "c" and "a" with "bc" give different
  // keys. Sender and receiver each compute the name on their own, so a change here must reach
  // both.
  const std::string key = AsciiUpperCase(className) + '\n' + AsciiUpperCase(caption);
  for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  // The name has a fixed length of 22 characters ("w", 16 hex digits, ".sock"), however long the
  // caption is. That helps the path fit into a socket address.
  char name[40];
  std::snprintf(name, sizeof name, "w%016llx.sock", static_cast<unsigned long long>(hash));
  try {
    return (UserTempSubFolder("windows") / name).string();
  } catch (const std::exception&) {
    // An empty path is refused by Address, so a missing temporary folder shows up as a window not
    // found or a receiver that is not ok.
    return {};
  }
}

bool Address(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // One byte must remain for the terminating zero, which the memset above has already put there.
  // With the 108 bytes of Linux, the longest path is 107.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

// Returns a connected socket that the caller must close, or -1.
int Connect(const std::string& path) {
  sockaddr_un address;
  if (!Address(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The limit holds for each single send or receive, not for a message as a whole. When it runs out
// the call fails, and WriteAll or ReadAll returns false.
void SetTimeLimit(int fd, int seconds) {
  timeval limit{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a vanished peer into an error return; otherwise SIGPIPE would by default
    // end the process.
    const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::recv(fd, bytes, size, 0);
    // 0 means the other side has closed. Bytes are still expected here, so a message cut short is
    // a failure.
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

#endif

}  // namespace

#if defined(_WIN32)

// Copies unit by unit, which works because wchar_t holds a UTF-16 unit on Windows.
std::wstring Wide(std::string_view utf8) {
  const std::u16string u = Utf8ToUtf16(utf8);
  return std::wstring(u.begin(), u.end());
}

WindowId Find(std::string_view className, std::string_view caption) {
  if (className.empty()) return 0;
  HWND window = ::FindWindowW(Wide(className).c_str(), Wide(caption).c_str());
  return window == nullptr ? 0 : Remember(window);
}

std::optional<std::intptr_t> Send(WindowId window, std::uintptr_t id, const void* data, std::size_t size) {
  HWND target = nullptr;
  {
    Found& f = TheFound();
    // Held only while the handle is looked up, so a slow receiver does not block other threads
    // that use the list.
    std::lock_guard lock(f.mutex);
    const std::size_t index = static_cast<std::size_t>(window & ~kSharedBit);
    if (index < f.windows.size()) target = f.windows[index];
  }
  // The window may have been destroyed since it was found.
  if (target == nullptr || !::IsWindow(target)) return std::nullopt;
  COPYDATASTRUCT message{static_cast<ULONG_PTR>(id), static_cast<DWORD>(size), const_cast<void*>(data)};
  DWORD_PTR result = 0;
  // wParam: the target window itself, as the registration program expects.
  if (::SendMessageTimeoutW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&message),
                            SMTO_ABORTIFHUNG, kSendTimeLimitSeconds * 1000, &result) == 0) {
    // Nothing came back in time or the call failed. This differs from a receiver that answered 0,
    // which is returned as a value.
    return std::nullopt;
  }
  return static_cast<std::intptr_t>(result);
}

#else

// Tests for a receiver by connecting and closing again without sending a byte; ServeOne finds no
// head on such a connection and goes on waiting.
WindowId Find(std::string_view className, std::string_view caption) {
  if (className.empty()) return 0;
  const std::string path = SocketPath(className, caption);
  // Only a window that takes connections exists; a left-over channel does not.
  const int fd = Connect(path);
  if (fd < 0) return 0;
  ::close(fd);
  return Remember(path);
}

// Makes a new connection for each message. A receiver that has ended since Find makes Connect
// fail, and the result is empty.
std::optional<std::intptr_t> Send(WindowId window, std::uintptr_t id, const void* data, std::size_t size) {
  std::string path;
  {
    Found& f = TheFound();
    std::lock_guard lock(f.mutex);
    const std::size_t index = static_cast<std::size_t>(window & ~kSharedBit);
    if (index < f.windows.size()) path = f.windows[index];
  }
  const int fd = Connect(path);
  if (fd < 0) return std::nullopt;
  SetTimeLimit(fd, kSendTimeLimitSeconds);
  // Null data is announced as size 0, so the receiver does not wait for bytes that will not come.
  // For id 7 with 5 bytes, 16 + 5 bytes go out and 8 come back.
  const std::uint64_t head[2] = {id, data == nullptr ? 0 : size};
  std::int64_t result = 0;
  const bool ok = WriteAll(fd, head, sizeof head) && (head[1] == 0 || WriteAll(fd, data, size)) &&
                  ReadAll(fd, &result, sizeof result);
  ::close(fd);
  if (!ok) return std::nullopt;
  return static_cast<std::intptr_t>(result);
}

#endif

}  // namespace shared_windows

#if defined(_WIN32)

// The stand-in receiver runs on this system's own channel only.
SharedMessageWindow::SharedMessageWindow(std::string_view, std::string_view) {}
SharedMessageWindow::~SharedMessageWindow() = default;
bool SharedMessageWindow::ok() const { return false; }
bool SharedMessageWindow::ServeOne(const CopyDataHandler&, std::chrono::milliseconds) { return false; }

#else

SharedMessageWindow::SharedMessageWindow(std::string_view className, std::string_view caption)
    : path_(shared_windows::SocketPath(className, caption)) {
  sockaddr_un address;
  if (!shared_windows::Address(path_, address)) return;
  socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  ::unlink(path_.c_str());  // a channel left by a receiver that died
  // The order matters: bind creates the socket file, chmod limits it to its owner, and only listen
  // lets connections in.
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path_.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket_, 4) != 0) {
    ::close(socket_);
    // Makes ok() false and keeps the destructor from closing the socket again or deleting the
    // path.
    socket_ = -1;
  }
}

SharedMessageWindow::~SharedMessageWindow() {
  if (socket_ < 0) return;
  ::close(socket_);
  ::unlink(path_.c_str());
}

bool SharedMessageWindow::ok() const { return socket_ >= 0; }

// Answers at most one message and then returns true, or false when the time runs out. Look-ups and
// broken messages are dropped without ending the wait.
bool SharedMessageWindow::ServeOne(const CopyDataHandler& handler, std::chrono::milliseconds timeout) {
  if (socket_ < 0) return false;
  // Fixed once, so dropped connections do not extend the wait: with 100 ms, a look-up after 30 ms
  // leaves 70. It is checked between connections, not while a message is read.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The cast cuts off fractions, so less than a full millisecond counts as nothing left. A
    // timeout of 0 returns without looking for a connection.
    if (left.count() <= 0) return false;
    pollfd wait{socket_, POLLIN, 0};
    // Covers both a timeout and an interruption by a signal; the top of the loop works out which
    // of them ends the wait.
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    const int fd = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Connections are served one at a time, so a silent one must not hold up the others for long.
    shared_windows::SetTimeLimit(fd, 5);
    std::uint64_t head[2] = {0, 0};
    // A look-up only connects and goes; a message has its head and bytes.
    if (!shared_windows::ReadAll(fd, head, sizeof head) || head[1] > shared_windows::kMaxMessageBytes) {
      ::close(fd);
      continue;
    }
    // The size was checked first, so the number a sender claims cannot ask for more than
    // kMaxMessageBytes; exactly 1048576 bytes are still accepted.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(head[1]));
    if (!bytes.empty() && !shared_windows::ReadAll(fd, bytes.data(), bytes.size())) {
      ::close(fd);
      continue;
    }
    // Remains 0 when there is no handler or the handler throws, so the sender still gets an answer
    // instead of waiting for its time limit.
    std::int64_t result = 0;
    try {
      if (handler) result = handler(CopyData{static_cast<std::uintptr_t>(head[0]), bytes.empty() ? nullptr : bytes.data(), bytes.size()});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "WM_COPYDATA: %s\n", e.what());
    }
    // The outcome is not checked: the handler has already run, so the message counts as served
    // even if the sender has gone.
    shared_windows::WriteAll(fd, &result, sizeof result);
    ::close(fd);
    return true;
  }
}

#endif

}  // namespace varnel::platform
