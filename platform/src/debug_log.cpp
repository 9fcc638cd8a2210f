/*
 * Writes prefixed diagnostic lines to stderr, flushed one by one, while the environment variable
 * VARNEL_DEBUG is exactly "1"; it is read again for each line.
 */
#include "platform/debug_log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace varnel::platform {

bool DebugEnabled() {
  const char* value = std::getenv("VARNEL_DEBUG");
  return value != nullptr && std::string_view(value) == "1";
}

void DebugLine(std::string_view text) {
  if (!DebugEnabled()) return;
  const std::string line = "[debug] " + std::string(text) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace varnel::platform
