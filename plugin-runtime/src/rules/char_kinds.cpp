#include "runtime/char_kinds.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "platform/cp932.h"

namespace varnel::runtime {
namespace {

// The characters of value that offend, in order, each as UTF-8 (a broken sequence as U+FFFD).
template <class Offends>
std::string Filter(std::string_view value, Offends offends) {
  std::string out;
  for (std::size_t pos = 0; pos < value.size();) {
    const auto b = static_cast<unsigned char>(value[pos]);
    if (b < 0x80) {
      if (offends(char32_t(b))) out.push_back(static_cast<char>(b));
      ++pos;
      continue;
    }
    const char32_t c = platform::NextUtf8Char(value, &pos);
    if (offends(c)) platform::AppendUtf8(c, &out);
  }
  return out;
}

// The CP932 form of one character; nullopt when it has none.
std::optional<std::string> Cp932Of(char32_t c) {
  std::string one;
  platform::AppendUtf8(c, &one);
  return platform::Utf8ToCp932Strict(one);
}

bool OffendsKind4Form(std::string_view form) {
  if (form.size() == 1) {
    const auto b = static_cast<unsigned char>(form[0]);
    return b < 0x20 || b > 0x7E;
  }
  if (form.size() != 2) return true;
  return !IsKind4DoubleByte(static_cast<unsigned char>(form[0]) * 256u + static_cast<unsigned char>(form[1]));
}

bool OffendsKind7Form(std::string_view form) {
  if (form.size() == 1) return form[0] != ' ';
  if (form.size() != 2) return true;
  return !IsKind4DoubleByte(static_cast<unsigned char>(form[0]) * 256u + static_cast<unsigned char>(form[1]));
}

// Kinds 4 and 7: the CP932 form of each character. The whole value converts at once
// when every character has a form (each is then one or two bytes, in order); otherwise
// each character on its own, and one without a form offends.
template <class OffendsForm>
std::string FilterCp932(std::string_view value, OffendsForm offends) {
  std::string out;
  // An ASCII character is its own one-byte form.
  std::size_t ascii = 0;
  while (ascii < value.size() && static_cast<unsigned char>(value[ascii]) < 0x80) ++ascii;
  if (ascii == value.size()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      if (offends(value.substr(i, 1))) out.push_back(value[i]);
    return out;
  }
  if (const auto whole = platform::Utf8ToCp932Strict(value)) {
    const std::string_view form(*whole);
    std::size_t at = 0;
    for (std::size_t pos = 0; pos < value.size();) {
      const char32_t c = platform::NextUtf8Char(value, &pos);
      const std::size_t n = at < form.size() && platform::IsCp932LeadByte(static_cast<unsigned char>(form[at])) ? 2 : 1;
      if (offends(form.substr(at, n))) platform::AppendUtf8(c, &out);
      at += n;
    }
    return out;
  }
  for (std::size_t pos = 0; pos < value.size();) {
    const char32_t c = platform::NextUtf8Char(value, &pos);
    const auto form = Cp932Of(c);
    if (!form || form->empty() || offends(*form)) platform::AppendUtf8(c, &out);
  }
  return out;
}

// The verdicts of one kind on the latest texts: a form check costs a CP932 conversion, and
// a document repeats its texts (contents, software, titles) from element to element.
class Verdicts {
 public:
  template <class Filter>
  const std::string& Of(std::string_view value, Filter filter) {
    if (const auto at = known_.find(value); at != known_.end()) return at->second;
    if (known_.size() >= kKept) known_.clear();
    return known_.emplace(std::string(value), filter(value)).first->second;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static constexpr std::size_t kKept = 4096;
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> known_;
};

// Texts beyond this many bytes are rarely repeated and are not kept.
constexpr std::size_t kKeptValueBytes = 256;

template <class OffendsForm>
std::string KeptFilterCp932(Verdicts& verdicts, std::string_view value, OffendsForm offends) {
  const auto filter = [&](std::string_view v) { return FilterCp932(v, offends); };
  // An ASCII text is checked faster than looked up.
  return platform::IsAsciiText(value) || value.size() > kKeptValueBytes ? filter(value) : verdicts.Of(value, filter);
}

}  // namespace

bool IsKind4DoubleByte(unsigned code) {
  static constexpr struct { unsigned lo, hi; } kRanges[] = {
      {0x8140, 0x817E}, {0x8180, 0x81AC}, {0x81B8, 0x81BF}, {0x81C8, 0x81CE}, {0x81DA, 0x81E8},
      {0x81F0, 0x81F7}, {0x81FC, 0x81FC}, {0x829F, 0x82F1}, {0x8340, 0x837E}, {0x8380, 0x8396},
      {0x839F, 0x83B6}, {0x83BF, 0x83D6}, {0x8440, 0x8460}, {0x8470, 0x847E}, {0x8480, 0x8491},
      {0x849F, 0x84BE}, {0x889F, 0xEA7E}, {0xEA80, 0xEAA4},
  };
  // Most codes of a value are kanji: the last two ranges are looked at first.
  if (code >= 0x889F) return code <= 0xEA7E || (code >= 0xEA80 && code <= 0xEAA4);
  for (const auto& r : kRanges) {
    if (code < r.lo) return false;  // the ranges are in order
    if (code <= r.hi) return true;
  }
  return false;
}

std::string GetInvalidCharsKind1(std::string_view value) {
  return Filter(value, [](char32_t c) { return !((c >= U'0' && c <= U'9') || c == U'.'); });
}

std::string GetInvalidCharsKind2(std::string_view value) {
  return Filter(value, [](char32_t c) { return c < 0x20 || c > 0x7E; });
}

std::string GetInvalidCharsKind3(std::string_view value) {
  return Filter(value, [](char32_t c) { return c < 0x20 || c > 0x60; });
}

// Freed with the library: a plug-in that a run unloads must not be kept loaded by a
// thread's own copy. Plug-ins are called from one thread.
std::string GetInvalidCharsKind4(std::string_view value) {
  static Verdicts verdicts;
  return KeptFilterCp932(verdicts, value, OffendsKind4Form);
}

std::string FindLatin1Chars(std::string_view value) {
  return Filter(value, [](char32_t c) { return c >= 0xA1 && c <= 0xFE; });
}

std::string GetInvalidCharsKind5(std::string_view value) {
  return FindLatin1Chars(value) + Filter(value, [](char32_t c) { return c == U'\u201D' || c == U'\u201C'; });
}

std::string GetInvalidCharsKind6(std::string_view value) { return FindLatin1Chars(value); }

std::string GetInvalidCharsKind7(std::string_view value) {
  static Verdicts verdicts;
  return KeptFilterCp932(verdicts, value, OffendsKind7Form);
}

bool ParseReal(std::string_view text, double* value) {
  // Blanks around the number are allowed, as the float conversion of the plug-ins does.
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const std::string s(text.substr(b, e - b));
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
  if (value) *value = v;
  return true;
}

std::string CheckPositiveReal(std::string_view value) {
  double v = 0;
  return ParseReal(value, &v) && v > 0 ? "" : "Err";
}

std::string CheckReal0To100(std::string_view value) {
  double v = 0;
  return ParseReal(value, &v) && v >= 0 && v <= 100 ? "" : "Err";
}

std::string CheckRealNumber(std::string_view value) { return ParseReal(value, nullptr) ? "" : "Err"; }

std::string InvalidCharsOfKind(const RuntimePolicy& policy, int kind, std::string_view value) {
  if ((policy.kinds & KindBit(kind)) == 0) return {};
  switch (kind) {
    case 1: return GetInvalidCharsKind1(value);
    case 2: return GetInvalidCharsKind2(value);
    case 3: return GetInvalidCharsKind3(value);
    case 4: return GetInvalidCharsKind4(value);
    case 5: return GetInvalidCharsKind5(value);
    case 6: return GetInvalidCharsKind6(value);
    case 7: return GetInvalidCharsKind7(value);
    case 8: return CheckPositiveReal(value);
    case 9: return CheckReal0To100(value);
    case 10: return CheckRealNumber(value);
    default: return {};
  }
}

}  // namespace varnel::runtime
