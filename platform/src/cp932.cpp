#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#if !defined(_WIN32)
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

#include "cp932_chunks.h"

namespace varnel::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One iconv descriptor per direction and thread: opening one costs far more than a
// short conversion, and descriptors must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

Converter& ToCp932() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

// Length of the UTF-8 sequence that starts at s[0] (1 for a stray or broken byte).
std::size_t Utf8SequenceLength(std::string_view s) {
  unsigned char c = static_cast<unsigned char>(s[0]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Decodes one character; advances *pos. Broken sequences give U+FFFD and advance one byte.
char32_t DecodeOne(std::string_view s, std::size_t* pos) {
  std::string_view rest = s.substr(*pos);
  std::size_t n = Utf8SequenceLength(rest);
  unsigned char c = static_cast<unsigned char>(rest[0]);
  *pos += n;
  if (n == 1) return c < 0x80 ? c : kReplacement;
  char32_t cp = c & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(rest[i]) & 0x3F);
  // Overlong forms, surrogates and values beyond Unicode are not characters.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
  return cp;
}

void EncodeOne(char32_t cp, std::string* out) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Eight bytes at a time: the checks hand over mostly ASCII names and values.
bool IsAscii(std::string_view s) {
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; n > 0; ++p, --n) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  }
  return true;
}

// The bytes above 0x7F, counted eight at a time.
std::size_t HighBytes(std::string_view s) {
  std::size_t n = 0, i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    n += static_cast<std::size_t>(std::popcount(word & 0x8080808080808080ull));
  }
  for (; i < s.size(); ++i) n += static_cast<unsigned char>(s[i]) >> 7;
  return n;
}

// Runs iconv over input; at a byte it cannot convert, calls onBad(input, &pos, out)
// which appends a substitute and advances pos. Returns false when any substitute was needed.
template <class OnBad>
bool Convert(Converter& conv, std::string_view input, std::string* out, OnBad onBad) {
  if (!conv.ok()) {
    // Without the converter nothing but ASCII can be trusted.
    bool clean = true;
    for (std::size_t pos = 0; pos < input.size();) {
      unsigned char c = static_cast<unsigned char>(input[pos]);
      if (c < 0x80) {
        out->push_back(static_cast<char>(c));
        ++pos;
      } else {
        onBad(input, &pos, out);
        clean = false;
      }
    }
    return clean;
  }
  conv.Reset();
  bool clean = true;
  std::size_t pos = 0;
  char buffer[4096];
  while (pos < input.size()) {
    char* in = const_cast<char*>(input.data() + pos);
    std::size_t inLeft = input.size() - pos;
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    std::size_t r = iconv(conv.get(), &in, &inLeft, &dst, &dstLeft);
    out->append(buffer, static_cast<std::size_t>(dst - buffer));
    pos = input.size() - inLeft;
    if (r == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a truncated sequence at the end).
      onBad(input, &pos, out);
      clean = false;
      conv.Reset();
    }
  }
  return clean;
}

// utf8 by the encoding table: ascii(bytes, n) for each ASCII run, code(c) for each other
// character's EncodedCode; false (at the first such character) when the text is not
// well-formed UTF-8 or the table does not know a character, for iconv to convert instead.
template <class Ascii, class Code>
bool WalkByTable(std::string_view utf8, Ascii&& ascii, Code&& code) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    if (s[i] < 0x80) {
      std::size_t end = i + 1;
      while (end < n && s[end] < 0x80) ++end;
      ascii(s + i, end - i);
      i = end;
      continue;
    }
    const unsigned char c = s[i];
    // Only two- and three-byte forms can be CP932 characters (all lie in the BMP).
    // Japanese text is mostly three-byte forms: they are tried first.
    char32_t u;
    if ((c >> 4) == 0xE && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      u = (char32_t(c & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) return false;
      i += 3;
    } else if ((c >> 5) == 0x6 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      u = (char32_t(c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      if (u < 0x80) return false;
      i += 2;
    } else {
      return false;
    }
    const std::uint16_t encoded = cp932_chunks::EncodedCode(u);
    if (encoded == 0) return false;
    code(encoded);
  }
  return true;
}

bool IsSingleByteCode(std::uint16_t code) { return code >> 8 == 0x01; }

// The CP932 form of utf8 from the encoding table; false sends the text to iconv instead.
bool EncodeByTable(std::string_view utf8, std::string* out) {
  // No character grows: ASCII stays one byte, two- and three-byte forms become one or two.
  out->resize(utf8.size());
  auto* dst = reinterpret_cast<unsigned char*>(out->data());
  std::size_t written = 0;
  const bool byTable = WalkByTable(
      utf8,
      [&](const unsigned char* run, std::size_t length) {
        std::memcpy(dst + written, run, length);
        written += length;
      },
      [&](std::uint16_t code) {
        if (!IsSingleByteCode(code)) dst[written++] = static_cast<unsigned char>(code >> 8);
        dst[written++] = static_cast<unsigned char>(code & 0xFF);
      });
  if (byTable) out->resize(written);
  return byTable;
}

// Converts a whole UTF-8 text; unconvertible characters become "?" (one byte each).
std::string ToCp932Lenient(std::string_view utf8, bool* ok) {
  std::string out;
  if (EncodeByTable(utf8, &out)) {
    if (ok) *ok = true;
    return out;
  }
  out.clear();
  out.reserve(utf8.size());
  bool clean = Convert(ToCp932(), utf8, &out, [](std::string_view in, std::size_t* pos, std::string* o) {
    *pos += Utf8SequenceLength(in.substr(*pos));
    o->push_back('?');
  });
  if (ok) *ok = clean;
  return out;
}

// CP932 bytes of one UTF-8 character (1 when it has no CP932 form).
std::size_t Cp932CharLength(std::string_view oneChar) {
  if (oneChar.size() == 1) return 1;
  return ToCp932Lenient(oneChar, nullptr).size();
}

// The CP932 length of utf8 by the encoding table, counted without making the text; nullopt
// where EncodeByTable would give up (the caller then counts iconv's form).
std::optional<std::size_t> Cp932LengthByTable(std::string_view utf8) {
  std::size_t length = 0;
  const bool byTable = WalkByTable(
      utf8, [&](const unsigned char*, std::size_t run) { length += run; },
      [&](std::uint16_t code) { length += IsSingleByteCode(code) ? 1 : 2; });
  if (!byTable) return std::nullopt;
  return length;
}

// As Convert with iconv "CP932" and one U+FFFD for each byte it stops at, by the table.
bool DecodeByTable(std::string_view cp932, std::string* out) {
  // A byte of ASCII becomes one UTF-8 byte and a pair (whose lead is above 0x7F) at most
  // three: a byte more for each high byte seldom needs to grow (only a half-width kana or a
  // U+FFFD takes three bytes for one), where three bytes for every byte would touch twice
  // the memory a Japanese text needs.
  // A short text (a field) is not worth the count.
  out->resize(cp932.size() < 64 ? cp932.size() * 3 : cp932.size() + HighBytes(cp932) + 4);
  const auto* in = reinterpret_cast<const unsigned char*>(cp932.data());
  auto* dst = reinterpret_cast<unsigned char*>(out->data());
  bool clean = true;
  std::size_t pos = 0;
  std::size_t written = 0;
  for (;;) {
    const cp932_chunks::Converted r =
        cp932_chunks::Decode(in + pos, cp932.size() - pos, dst + written, out->size() - written);
    pos += r.consumed;
    written += r.produced;
    if (r.stop == cp932_chunks::Stop::Done) break;
    if (r.stop == cp932_chunks::Stop::OutputFull) {
      out->resize(out->size() * 2);
      dst = reinterpret_cast<unsigned char*>(out->data());
      continue;
    }
    if (out->size() - written < 3) {
      out->resize(out->size() + 3);
      dst = reinterpret_cast<unsigned char*>(out->data());
    }
    std::memcpy(dst + written, "\xEF\xBF\xBD", 3);
    written += 3;
    ++pos;
    clean = false;
  }
  out->resize(written);
  if (out->capacity() > 4096 && out->capacity() > 2 * written) out->shrink_to_fit();  // a whole file is kept
  return clean;
}

}  // namespace

namespace cp932_chunks {

Converted Encode(const unsigned char* in, std::size_t inLength, unsigned char* out, std::size_t outCapacity) {
  Converter& conv = ToCp932();
  if (!conv.ok()) return {Stop::Invalid, 0, 0};
  conv.Reset();
  char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
  char* dst = reinterpret_cast<char*>(out);
  std::size_t srcLeft = inLength;
  std::size_t dstLeft = outCapacity;
  const std::size_t r = iconv(conv.get(), &src, &srcLeft, &dst, &dstLeft);
  Stop stop = Stop::Done;
  if (r == static_cast<std::size_t>(-1)) {
    stop = errno == E2BIG ? Stop::OutputFull : errno == EILSEQ ? Stop::Invalid : Stop::Incomplete;
  }
  return {stop, inLength - srcLeft, outCapacity - dstLeft};
}

}  // namespace cp932_chunks

std::string Cp932ToUtf8(std::string_view cp932, bool* ok) {
  std::string out;
  bool clean;
  if (IsAscii(cp932)) {
    out.assign(cp932);
    clean = true;
  } else {
    clean = DecodeByTable(cp932, &out);
  }
  if (ok) *ok = clean;
  return out;
}

std::string Utf8ToCp932(std::string_view utf8, bool* ok) {
  if (IsAscii(utf8)) {
    if (ok) *ok = true;
    return std::string(utf8);
  }
  return ToCp932Lenient(utf8, ok);
}

std::optional<std::string> Utf8ToCp932Strict(std::string_view utf8) {
  bool ok = false;
  std::string out = Utf8ToCp932(utf8, &ok);
  if (!ok) return std::nullopt;
  return out;
}

std::size_t Cp932Length(std::string_view utf8) {
  if (IsAscii(utf8)) return utf8.size();
  if (const auto byTable = Cp932LengthByTable(utf8)) return *byTable;
  return ToCp932Lenient(utf8, nullptr).size();
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size();) n += DecodeOne(utf8, &pos) >= 0x10000 ? 2 : 1;
  return n;
}

std::string CutToCp932Bytes(std::string_view utf8, std::size_t maxBytes) {
  // No character is longer in CP932 than in UTF-8, so a short text always fits.
  if (utf8.size() <= maxBytes) return std::string(utf8);
  std::size_t used = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t n = Utf8SequenceLength(utf8.substr(pos));
    const std::string_view one = utf8.substr(pos, n);
    std::size_t bytes = 1;
    if (n > 1) {
      const auto byTable = Cp932LengthByTable(one);
      bytes = byTable ? *byTable : Cp932CharLength(one);
    }
    if (used + bytes > maxBytes) break;
    used += bytes;
    pos += n;
  }
  return std::string(utf8.substr(0, pos));
}

std::string_view CutCp932Bytes(std::string_view cp932, std::size_t maxBytes) {
  if (cp932.size() <= maxBytes) {
    // A lead byte left without its trail byte at the very end stays: it is the text's own.
    return cp932;
  }
  std::size_t pos = 0;
  while (pos < cp932.size()) {
    std::size_t n = IsCp932LeadByte(static_cast<unsigned char>(cp932[pos])) && pos + 1 < cp932.size() ? 2 : 1;
    if (pos + n > maxBytes) break;
    pos += n;
  }
  return cp932.substr(0, pos);
}

bool IsAsciiText(std::string_view text) { return IsAscii(text); }

void PutCp932Field(std::string_view utf8, std::span<std::uint8_t> field) {
  if (field.empty()) return;
  const std::size_t maxBytes = field.size() - 1;
  unsigned char* const dst = field.data();
  if (IsAscii(utf8)) {  // its own form, one byte a character
    const std::size_t kept = std::min(utf8.size(), maxBytes);
    std::memcpy(dst, utf8.data(), kept);
    std::memset(dst + kept, 0, field.size() - kept);
    return;
  }
  // Straight into the field: the bytes that fit it, and the length of the whole form.
  std::size_t total = 0;
  const auto put = [&](unsigned char b) {
    if (total < field.size()) dst[total] = b;
    ++total;
  };
  const bool byTable = WalkByTable(
      utf8,
      [&](const unsigned char* run, std::size_t length) {
        if (total < field.size()) std::memcpy(dst + total, run, std::min(length, field.size() - total));
        total += length;
      },
      [&](std::uint16_t code) {
        if (!IsSingleByteCode(code)) put(static_cast<unsigned char>(code >> 8));
        put(static_cast<unsigned char>(code & 0xFF));
      });
  std::size_t kept;
  if (byTable) {
    // As CutCp932Bytes on the whole form: when it is longer than maxBytes, only the bytes
    // before maxBytes decide the cut, and each of them has a byte after it.
    kept = total <= maxBytes ? total : CutCp932Bytes(std::string_view(reinterpret_cast<const char*>(dst), maxBytes + 1), maxBytes).size();
  } else {
    const std::string cp932 = Utf8ToCp932(utf8);
    const std::string_view text = CutCp932Bytes(cp932, maxBytes);
    std::memcpy(dst, text.data(), text.size());
    kept = text.size();
  }
  std::memset(dst + kept, 0, field.size() - kept);
}

char32_t NextUtf8Char(std::string_view utf8, std::size_t* pos) { return DecodeOne(utf8, pos); }

void AppendUtf8(char32_t c, std::string* out) { EncodeOne(c, out); }

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) out.push_back(DecodeOne(utf8, &pos));
  return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) EncodeOne(c, &out);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = DecodeOne(utf8, &pos);
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;  // a lone surrogate
    }
    EncodeOne(c, &out);
  }
  return out;
}

std::optional<std::string> ReadFileBytes(const std::string& nativePath) {
#if !defined(_WIN32)
  // One open, the size from the open file, and plain reads: every start of a program reads its
  // tables so, and a stream would set up its locale for it first.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // The size is a hint only (a file may still grow); one byte more lets the read that finds
  // the end need no more room.
  struct stat st {};
  std::string bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
  // Through a buffer of a few pages: a large file read straight into the string's fresh pages
  // took a third longer (bench/file_bytes_bench).
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
#else
  const std::filesystem::path path(std::u8string(nativePath.begin(), nativePath.end()));
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Bulk reads into a string sized once; the size is a hint only (a file may still grow).
  std::error_code ec;
  const auto hint = std::filesystem::file_size(path, ec);
  std::string bytes;
  if (!ec) bytes.reserve(static_cast<std::size_t>(hint));
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.eof()) break;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
#endif
}

std::optional<std::string> ReadCp932File(const std::string& nativePath) {
  std::optional<std::string> bytes = ReadFileBytes(nativePath);
  if (!bytes) return std::nullopt;
  return Cp932ToUtf8(*bytes);
}

bool WriteCp932File(const std::string& nativePath, std::string_view utf8) {
  std::ofstream out(std::filesystem::path(std::u8string(nativePath.begin(), nativePath.end())),
                    std::ios::binary | std::ios::trunc);
  if (!out) return false;
  std::string bytes = Utf8ToCp932(utf8);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace varnel::platform
