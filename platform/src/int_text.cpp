#include "platform/int_text.h"

#include <charconv>

namespace varnel::platform {

std::optional<int> ParseInt(std::string_view text) {
  // from_chars takes "-" but not "+"; a second sign is refused either way.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace varnel::platform
