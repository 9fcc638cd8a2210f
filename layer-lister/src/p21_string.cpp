/*
 * Turns the body of an exchange-file string into CP932 bytes. DecodeP21String walks the input once
 * from left to right: CP932 byte pairs and ordinary bytes are copied, and at a backslash the
 * branch that recognises the escape reports how many bytes it used. Decoded characters pass
 * through UTF-8 to CP932. An escape that cannot be decoded adds nothing of its own, so its text
 * comes out unchanged.
 */
#include "lister/p21_string.h"

#include <charconv>
#include <optional>

#include "platform/cp932.h"

namespace varnel::lister {
namespace {

// Hex digits only, every one of them (no sign, no prefix).
std::optional<unsigned> HexValue(std::string_view text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void AppendCodePoints(std::string& out, const std::u32string& chars) {
  if (chars.empty()) return;
  out += platform::Utf8ToCp932(platform::Utf32ToUtf8(chars));
}

// Parses "\X2\hhhh...\X0\" (width 4) or "\X4\hhhhhhhh...\X0\" (width 8) at raw[pos];
// returns the length consumed, 0 when malformed.
std::size_t DecodeWide(std::string_view raw, std::size_t pos, std::size_t width, std::string& out) {
  // p never passes raw.size(): it starts behind the four-byte opener the caller has matched and
  // moves on only after the width check, so substr cannot throw.
  std::size_t p = pos + 4;
  std::u16string units;
  std::u32string chars;
  while (true) {
    if (raw.substr(p, 4) == "\\X0\\") break;
    if (p + width > raw.size()) return 0;
    auto v = HexValue(raw.substr(p, width));
    if (!v) return 0;
    // The units are gathered first and converted together, so that a surrogate pair written as two
    // groups reaches the converter whole.
    if (width == 4) units.push_back(char16_t(*v));
    else chars.push_back(char32_t(*v));
    p += width;
  }
  if (width == 4) out += platform::Utf8ToCp932(platform::Utf16ToUtf8(units));
  else AppendCodePoints(out, chars);
  return p + 4 - pos;
}

}  // namespace

std::string DecodeP21String(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    const auto c = static_cast<unsigned char>(raw[i]);
    // Must come before the backslash test, since a trail byte can be 5C: in 83 5C the second byte
    // is half a character and starts no escape.
    if (platform::IsCp932LeadByte(c) && i + 1 < raw.size() &&
        IsCp932TrailByte(static_cast<unsigned char>(raw[i + 1]))) {
      out.append(raw.substr(i, 2));
      i += 2;
      continue;
    }
    if (c != '\\') {
      out.push_back(char(c));
      ++i;
      continue;
    }
    const std::string_view rest = raw.substr(i);
    std::size_t used = 0;
    if (rest.starts_with("\\\\")) {
      out.push_back('\\');
      used = 2;
    } else if (rest.starts_with("\\S\\") && rest.size() >= 4) {
      // \S\D gives 44 hex + 128 = C4, in the upper half of ISO 8859-1.
      AppendCodePoints(out, std::u32string(1, char32_t(static_cast<unsigned char>(rest[3]) + 128)));
      used = 4;
    } else if (rest.size() >= 4 && rest.starts_with("\\P") && rest[3] == '\\') {
      used = 4;  // code page switch; only ISO 8859-1 is in use in drawings
    } else if (rest.starts_with("\\X2\\")) {
      used = DecodeWide(raw, i, 4, out);
    } else if (rest.starts_with("\\X4\\")) {
      used = DecodeWide(raw, i, 8, out);
    } else if (rest.starts_with("\\X\\") && rest.size() >= 5) {
      if (auto v = HexValue(rest.substr(3, 2))) {
        AppendCodePoints(out, std::u32string(1, char32_t(*v)));
        used = 5;
      }
    }
    if (used == 0) {  // not an escape we know: keep the backslash as it stands
      out.push_back('\\');
      used = 1;
    }
    i += used;
  }
  return out;
}

}  // namespace varnel::lister
