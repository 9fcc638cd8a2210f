#include "platform/display.h"

#include <cstdlib>

namespace varnel::platform {

void UseOffscreenWithoutDisplay() {
#if !defined(_WIN32)
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
#endif
}

}  // namespace varnel::platform
