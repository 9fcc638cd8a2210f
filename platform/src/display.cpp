#include "platform/display.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#  include <dlfcn.h>
#endif

namespace varnel::platform {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

#if !defined(_WIN32)

// Whether the X server that DISPLAY names answers: a connection made and closed through the
// X client library, as Qt's own platform would make it (which ends the program when it
// cannot). Without the library Qt cannot reach the server either.
bool XServerAnswers(const std::string& display) {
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
