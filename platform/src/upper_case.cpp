#include "platform/upper_case.h"

#include "platform/cp932.h"

namespace varnel::platform {
namespace {

// The lower-case letters that Windows upper-cases and that CP932 can hold with their
// upper-case forms; everything else (half-width katakana included) stays as it is.
char32_t AnsiUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;                  // full-width Latin
  if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return c - 0x20;   // Greek (no final sigma in CP932)
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;                  // Cyrillic
  if (c == 0x0451) return 0x0401;                                    // ё
  if (c >= 0x2170 && c <= 0x2179) return c - 0x10;                  // small Roman numerals
  return c;
}

}  // namespace

std::string AsciiUpperCase(std::string_view utf8) {
  std::string out(utf8);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  return out;
}

std::string AnsiUpperCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {
      out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : static_cast<char>(c));
      ++pos;
      continue;
    }
    // Work on one whole sequence so bytes that are not valid UTF-8 pass through untouched.
    std::size_t n = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (pos + n > utf8.size()) n = 1;
    std::string_view seq = utf8.substr(pos, n);
    // Only these leads begin a letter AnsiUpper changes (U+03B1-03C9, U+0430-0451, U+2170-2179,
    // U+FF41-FF5A); any other sequence, kana and kanji among them, is kept without decoding.
    if (c != 0xCE && c != 0xCF && c != 0xD0 && c != 0xD1 && c != 0xE2 && c != 0xEF) {
      out += seq;
      pos += n;
      continue;
    }
    std::u32string cp = n > 1 ? Utf8ToUtf32(seq) : std::u32string();
    if (cp.size() == 1 && cp[0] != 0xFFFD) {
      char32_t up = AnsiUpper(cp[0]);
      if (up != cp[0]) {
        out += Utf32ToUtf8(std::u32string_view(&up, 1));
      } else {
        out += seq;
      }
    } else {
      out += seq;
    }
    pos += n;
  }
  return out;
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 0x20);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 0x20);
    if (x != y) return false;
  }
  return true;
}

bool EqualsAnsiNoCase(std::string_view a, std::string_view b) {
  return AnsiUpperCase(a) == AnsiUpperCase(b);
}

}  // namespace varnel::platform
