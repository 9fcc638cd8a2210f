// Writes the CP932 decoding and encoding tables as C++ source, read out of iconv "CP932" at
// build time, so that no program pays for reading them at every start.
//
//   make_cp932_tables OUTPUT.inc
//
// The decoding table: what iconv gives for every byte alone and for every lead byte before
// each of the 256 trail bytes (an empty entry where it gives no character). The encoding
// table: for every character the decoding table yields, the code iconv encodes it to, so that
// duplicate codes resolve as iconv resolves them.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Utf8Char {
  std::uint8_t bytes[3] = {};
  std::uint8_t length = 0;  // 0: no character
};

struct Table {
  Utf8Char single[256];
  std::int16_t leadSlot[256];
  std::vector<Utf8Char> pairs;  // row * 256 + trail byte
};

class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Descriptor() {
    if (ok()) iconv_close(cd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // One conversion from a fresh state; errno of the stop, 0 when all input was converted.
  int Convert(const unsigned char* in, std::size_t inLength, std::size_t* consumed, unsigned char* out,
              std::size_t outCapacity, std::size_t* produced) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    char* dst = reinterpret_cast<char*>(out);
    std::size_t srcLeft = inLength;
    std::size_t dstLeft = outCapacity;
    const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
    const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
    *consumed = inLength - srcLeft;
    *produced = outCapacity - dstLeft;
    return error;
  }

 private:
  iconv_t cd_;
};

// Splits iconv's output into count characters, one per input sequence; false when it does
// not split so (a sequence giving no character or several, or one beyond the BMP).
bool SplitCharacters(const unsigned char* utf8, std::size_t length, std::size_t count, Utf8Char* chars) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (pos >= length) return false;
    const unsigned char c = utf8[pos];
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 0;
    if (n == 0 || pos + n > length) return false;
    chars[i].length = static_cast<std::uint8_t>(n);
    std::memcpy(chars[i].bytes, utf8 + pos, n);
    pos += n;
  }
  return pos == length;
}

// Every byte alone, then every lead byte before each of the 256 trail bytes in one run of
// pairs, the run restarted after each invalid pair.
std::unique_ptr<Table> BuildDecoding() {
  Descriptor cd("UTF-8", "CP932");
  if (!cd.ok()) return nullptr;
  auto table = std::make_unique<Table>();
  int leads = 0;
  for (int b = 0; b < 256; ++b) {
    const unsigned char in = static_cast<unsigned char>(b);
    unsigned char out[8];
    std::size_t consumed = 0;
    std::size_t produced = 0;
    const int error = cd.Convert(&in, 1, &consumed, out, sizeof out, &produced);
    table->leadSlot[b] = -1;
    if (error == 0 && consumed == 1) {
      if (!SplitCharacters(out, produced, 1, &table->single[b])) return nullptr;
    } else if (error == EINVAL && consumed == 0) {
      table->leadSlot[b] = static_cast<std::int16_t>(leads++);
    } else if (error != EILSEQ || consumed != 0) {
      return nullptr;
    }
  }
  table->pairs.resize(static_cast<std::size_t>(leads) * 256);
  unsigned char run[512];
  unsigned char out[512 * 3];
  for (int b = 0; b < 256; ++b) {
    if (table->leadSlot[b] < 0) continue;
    Utf8Char* row = &table->pairs[static_cast<std::size_t>(table->leadSlot[b]) * 256];
    for (int t = 0; t < 256; ++t) {
      run[2 * t] = static_cast<unsigned char>(b);
      run[2 * t + 1] = static_cast<unsigned char>(t);
    }
    for (std::size_t pos = 0; pos < sizeof run;) {
      std::size_t consumed = 0;
      std::size_t produced = 0;
      const int error = cd.Convert(run + pos, sizeof run - pos, &consumed, out, sizeof out, &produced);
      if (consumed % 2 != 0 || !SplitCharacters(out, produced, consumed / 2, row + pos / 2)) return nullptr;
      pos += consumed;
      if (error == EILSEQ) {
        pos += 2;  // no character: its entry stays empty
      } else if (error != 0) {
        return nullptr;
      }
    }
  }
  return table;
}

char32_t CodePoint(const Utf8Char& c) {
  if (c.length == 1) return c.bytes[0];
  if (c.length == 2) return (char32_t(c.bytes[0] & 0x1F) << 6) | (c.bytes[1] & 0x3F);
  return (char32_t(c.bytes[0] & 0x0F) << 12) | (char32_t(c.bytes[1] & 0x3F) << 6) | (c.bytes[2] & 0x3F);
}

// Every character the decoding table yields, encoded back by iconv in one run: 0x01bb for a
// single byte bb, the pair itself for two bytes, 0 for a character no CP932 code decodes to.
bool BuildEncoding(const Table& decoding, std::vector<std::uint16_t>* codes) {
  codes->assign(0x10000, 0);
  std::vector<bool> seen(0x10000, false);
  std::vector<char32_t> characters;
  std::string text;  // the same characters in UTF-8
  const auto add = [&](const Utf8Char& c) {
    if (c.length == 0) return;
    const char32_t u = CodePoint(c);
    if (seen[u]) return;
    seen[u] = true;
    characters.push_back(u);
    text.append(reinterpret_cast<const char*>(c.bytes), c.length);
  };
  for (const Utf8Char& c : decoding.single) add(c);
  for (const Utf8Char& c : decoding.pairs) add(c);

  Descriptor cd("CP932", "UTF-8");
  if (!cd.ok()) return false;
  std::vector<unsigned char> out(text.size() * 2 + 16);
  std::size_t consumed = 0;
  std::size_t length = 0;
  const int error = cd.Convert(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &consumed,
                               out.data(), out.size(), &length);
  if (error != 0 || consumed != text.size()) return false;  // each decodes, so each encodes
  const unsigned char* bytes = out.data();
  std::size_t pos = 0;
  for (const char32_t u : characters) {
    if (pos >= length) return false;
    if (decoding.leadSlot[bytes[pos]] >= 0) {
      if (pos + 1 >= length) return false;
      (*codes)[u] = static_cast<std::uint16_t>((bytes[pos] << 8) | bytes[pos + 1]);
      pos += 2;
    } else {
      (*codes)[u] = static_cast<std::uint16_t>(0x0100 | bytes[pos]);
      pos += 1;
    }
  }
  return pos == length;
}

void WriteChars(std::ofstream& out, const Utf8Char* chars, std::size_t count) {
  char item[40];
  for (std::size_t i = 0; i < count; ++i) {
    const Utf8Char& c = chars[i];
    std::snprintf(item, sizeof item, "{{0x%02x,0x%02x,0x%02x},%u},", c.bytes[0], c.bytes[1], c.bytes[2], c.length);
    out << item << ((i % 8 == 7) ? "\n" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_cp932_tables OUTPUT.inc\n");
    return 2;
  }
  const std::unique_ptr<Table> decoding = BuildDecoding();
  std::vector<std::uint16_t> encoding;
  if (decoding == nullptr || !BuildEncoding(*decoding, &encoding)) {
    std::fprintf(stderr, "make_cp932_tables: iconv gives no CP932 of the expected shape\n");
    return 1;
  }
  const std::string tmp = std::string(argv[1]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << "// Written by make_cp932_tables from iconv \"CP932\" at build time.\n";
    bool asciiIsItself = true;
    for (int b = 0; b < 0x80; ++b) {
      const Utf8Char& c = decoding->single[b];
      asciiIsItself = asciiIsItself && c.length == 1 && c.bytes[0] == b;
    }
    out << "inline constexpr bool kAsciiIsItself = " << (asciiIsItself ? "true" : "false") << ";\n";
    out << "inline constexpr std::size_t kLeadCount = " << decoding->pairs.size() / 256 << ";\n";
    out << "inline constexpr Utf8Char kSingle[256] = {\n";
    WriteChars(out, decoding->single, 256);
    out << "};\ninline constexpr std::int16_t kLeadSlot[256] = {\n";
    for (int b = 0; b < 256; ++b) out << decoding->leadSlot[b] << ((b % 16 == 15) ? ",\n" : ",");
    out << "};\ninline constexpr Utf8Char kPairs[kLeadCount * 256] = {\n";
    WriteChars(out, decoding->pairs.data(), decoding->pairs.size());
    out << "};\ninline constexpr std::uint16_t kEncoding[0x10000] = {\n";
    for (std::size_t u = 0; u < encoding.size(); ++u) out << encoding[u] << ((u % 16 == 15) ? ",\n" : ",");
    out << "};\n";
    if (!out.flush()) {
      std::fprintf(stderr, "make_cp932_tables: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "make_cp932_tables: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
