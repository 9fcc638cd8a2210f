#include "platform/display.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#  include <dlfcn.h>
#  include <fcntl.h>
#  include <netdb.h>
#  include <poll.h>
#  include <sys/socket.h>
#  include <unistd.h>
#endif

namespace varnel::platform {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

#if !defined(_WIN32)

// A display on another host ("host:N"): whether its X port takes a connection within a
// moment, since the X client library would wait for an unreachable host for minutes.
// Local displays (":N", "unix:N") are left to the library.
bool RemoteXPortOpens(const std::string& display) {
  const auto colon = display.rfind(':');
  if (colon == std::string::npos || colon == 0) return true;
  std::string host = display.substr(0, colon);
  if (const auto slash = host.find('/'); slash != std::string::npos) host = host.substr(slash + 1);
  if (host.empty() || host == "unix" || host.back() == ':') return true;
  int number = 0;
  for (std::size_t i = colon + 1; i < display.size() && display[i] >= '0' && display[i] <= '9'; ++i) {
    number = number * 10 + (display[i] - '0');
    if (number > 1000) return false;
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) return false;
  bool opens = false;
  for (addrinfo* a = found; a != nullptr && !opens; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      opens = true;
    } else if (errno == EINPROGRESS) {
      pollfd wait{fd, POLLOUT, 0};
      int error = 0;
      socklen_t size = sizeof error;
      opens = ::poll(&wait, 1, 2000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return opens;
}

// Whether the X server that DISPLAY names answers: a connection made and closed through the
// X client library, as Qt's own platform would make it (which ends the program when it
// cannot). Without the library Qt cannot reach the server either.
bool XServerAnswers(const std::string& display) {
  if (!RemoteXPortOpens(display)) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  void* library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return false;
  const auto connect = reinterpret_cast<Connect>(::dlsym(library, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(::dlsym(library, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(library, "xcb_disconnect"));
  bool answers = false;
  if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
    void* connection = connect(display.c_str(), nullptr);
    answers = connection != nullptr && hasError(connection) == 0;
    if (connection != nullptr) disconnect(connection);
  }
  ::dlclose(library);
  return answers;
}

#endif

}  // namespace

void UseOffscreenWithoutDisplay() {
#if !defined(_WIN32)
  if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
}

std::string DisplayProblem() {
#if defined(_WIN32)
  return {};
#else
  const std::string platform = Env("QT_QPA_PLATFORM");
  const std::string display = Env("DISPLAY");
  // A platform named on purpose (offscreen, wayland) and a Wayland session are taken as
  // given; an X display is asked, since Qt gives up the program when it does not answer.
  if (!platform.empty() && !platform.starts_with("xcb")) return {};
  if (platform.empty() && !Env("WAYLAND_DISPLAY").empty()) return {};
  if (display.empty()) return "DISPLAYが設定されていません";
  if (!XServerAnswers(display)) return "DISPLAY「" + display + "」の画面に接続できません";
  return {};
#endif
}

bool HasDisplay() { return DisplayProblem().empty(); }

int RefuseWithoutDisplay(std::string_view program, std::string_view hint) {
  std::string problem = DisplayProblem();
  if (problem.empty()) problem = "DISPLAYが設定されていません";
  std::string text(program);
  text += ": 画面を表示できる環境ではないため、起動できません（" + problem + "）。\n";
  if (!hint.empty()) (text += hint) += "\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  return kNoDisplayExitCode;
}

}  // namespace varnel::platform
