/*
 * Turns a whole text into an integer, or into nullopt when any part of it does not fit.
 */
#include "platform/int_text.h"

#include <charconv>

namespace varnel::platform {

namespace {

template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
  // from_chars takes "-" but not "+"; a second sign is refused either way.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  // Catches an empty text, a lone "+" and the second sign of "++5".
  if (text.empty() || text.front() == '+') return std::nullopt;
  Int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12x" stops at the x, so ptr falls short of end; a number beyond Int's range sets ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace varnel::platform
