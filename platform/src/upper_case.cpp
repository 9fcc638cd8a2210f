#include "platform/upper_case.h"

#include <cstdint>
#include <cstring>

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

constexpr std::uint64_t kHigh = 0x8080808080808080ull, kLow7 = 0x7F7F7F7F7F7F7F7Full;

// Eight bytes with "a" to "z" made upper case: the high bit of each byte marks a lower-case
// letter (the sums stay within a byte, and bytes of 0x80 and above are left out).
std::uint64_t UpperAsciiWord(std::uint64_t word) {
  const std::uint64_t low7 = word & kLow7;
  const std::uint64_t fromA = low7 + 0x1F1F1F1F1F1F1F1Full;  // high bit: at least 'a'
  const std::uint64_t pastZ = low7 + 0x0505050505050505ull;  // high bit: above 'z'
  const std::uint64_t lower = fromA & ~pastZ & ~word & kHigh;
  return word ^ (lower >> 2);
}

// A hash of the text's words with a-z upper-cased; *high collects the bytes' high bits.
std::size_t HashUpperWords(std::string_view text, std::uint64_t* high) {
  const char* p = text.data();
  std::size_t n = text.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  std::uint64_t bits = 0;
  const auto mix = [&h](std::uint64_t word) {
    h = (h ^ UpperAsciiWord(word)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    bits |= word;
    mix(word);
  }
  if (n > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, n);
    bits |= word;
    mix(word);
  }
  *high = bits & kHigh;
  return static_cast<std::size_t>(h);
}

}  // namespace

void AsciiUpperCaseInPlace(char* p, std::size_t n) {
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    word = UpperAsciiWord(word);
    std::memcpy(p, &word, 8);
  }
  for (; n > 0; ++p, --n) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 0x20);
  }
}

std::string AsciiUpperCase(std::string_view utf8) {
  std::string out(utf8);
  AsciiUpperCaseInPlace(out.data(), out.size());
  return out;
}

std::string AnsiUpperCase(std::string_view utf8) {
  // In place on a copy: every upper-case form above is as long in UTF-8 as its lower-case one.
  std::string out(utf8);
  std::size_t pos = 0;
  while (pos < out.size()) {
    const auto c = static_cast<unsigned char>(out[pos]);
    if (c < 0x80) {
      if (c >= 'a' && c <= 'z') out[pos] = static_cast<char>(c - 0x20);
      ++pos;
      continue;
    }
    // Work on one whole sequence so bytes that are not valid UTF-8 pass through untouched.
    std::size_t n = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (pos + n > out.size()) n = 1;
    // Only these leads begin a letter AnsiUpper changes (U+03B1-03C9, U+0430-0451, U+2170-2179,
    // U+FF41-FF5A); any other sequence, kana and kanji among them, is kept without decoding.
    const bool mayChange = c == 0xCE || c == 0xCF || c == 0xD0 || c == 0xD1 || c == 0xE2 || c == 0xEF;
    if (n > 1 && mayChange) {
      std::size_t end = pos;
      const char32_t cp = NextUtf8Char(out, &end);
      const char32_t up = end == pos + n ? AnsiUpper(cp) : cp;
      if (up != cp) {
        std::string form;
        AppendUtf8(up, &form);
        out.replace(pos, n, form);
      }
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
  if (a.size() != b.size()) return false;
  // Eight bytes at a time while both are ASCII: a leading ASCII run is upper-cased byte by
  // byte whatever follows, so a difference there decides. From the first word with another
  // byte on, the upper-cased copies are compared: an ASCII letter may sit inside a broken
  // sequence, which AnsiUpperCase passes over without upper-casing it.
  const char* p = a.data();
  const char* q = b.data();
  for (std::size_t n = a.size(); n > 0;) {
    const std::size_t step = n < 8 ? n : 8;
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, p, step);
    std::memcpy(&y, q, step);
    if ((x | y) & kHigh) return AnsiUpperCase(a) == AnsiUpperCase(b);
    if (UpperAsciiWord(x) != UpperAsciiWord(y)) return false;
    p += step;
    q += step;
    n -= step;
  }
  return true;
}

std::size_t HashAnsiNoCase(std::string_view text) {
  std::uint64_t high = 0;
  const std::size_t h = HashUpperWords(text, &high);
  if (high == 0) return h;
  // Upper-casing is the same on the upper-cased copy, so both paths hash AnsiUpperCase(text).
  return HashUpperWords(AnsiUpperCase(text), &high);
}

}  // namespace varnel::platform
