#include "platform/display.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace varnel::platform {

void UseOffscreenWithoutDisplay() {
#if !defined(_WIN32)
  if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
}

bool HasDisplay() {
#if defined(_WIN32)
  return true;
#else
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#endif
}

int RefuseWithoutDisplay(std::string_view program, std::string_view hint) {
  std::string text(program);
  text += ": 画面を表示できる環境ではないため、起動できません（DISPLAYが設定されていません）。\n";
  if (!hint.empty()) (text += hint) += "\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  return kNoDisplayExitCode;
}

}  // namespace varnel::platform
