#pragma once
// Character positions of the survey name rules: 1-based UTF-16 code units as written; a
// part that runs past the end of the text is shorter or empty.
#include <string>
#include <string_view>

#include "platform/cp932.h"

namespace varnel::survey {

inline std::string Chars(std::string_view text, std::size_t from, std::size_t count) {
  const std::u16string u = platform::Utf8ToUtf16(text);
  if (from < 1 || from > u.size()) return {};
  return platform::Utf16ToUtf8(u.substr(from - 1, count));
}

// From the last "." on, the dot included; empty without a dot.
inline std::string Extension(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

inline bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
inline bool IsUpperAlnumChar(char c) { return IsDigitChar(c) || (c >= 'A' && c <= 'Z'); }

}  // namespace varnel::survey
