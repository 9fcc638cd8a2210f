// The CP932 decoding table and its encoding counterpart, read out of iconv once per process.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "cp932_chunks.h"

namespace varnel::platform::cp932_chunks {
namespace {

// Four bytes, so that a character can be stored with one unaligned write of all four.
struct Utf8Char {
  std::uint8_t bytes[3] = {};
  std::uint8_t length = 0;  // 0: no character
};

static_assert(sizeof(Utf8Char) == 4 && std::is_trivially_copyable_v<Utf8Char>);

struct Table {
  Utf8Char single[256];           // a byte that is a character by itself
  std::int16_t leadSlot[256];     // the row of a lead byte in pairs, -1 for other bytes
  std::vector<Utf8Char> pairs;    // row * 256 + trail byte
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
std::unique_ptr<Table> Build() {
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

const Table* TheTable() {
  static const std::unique_ptr<Table> table = Build();
  return table.get();
}

// The code point of one UTF-8 character of at most three bytes.
char32_t CodePoint(const Utf8Char& c) {
  if (c.length == 1) return c.bytes[0];
  if (c.length == 2) return (char32_t(c.bytes[0] & 0x1F) << 6) | (c.bytes[1] & 0x3F);
  return (char32_t(c.bytes[0] & 0x0F) << 12) | (char32_t(c.bytes[1] & 0x3F) << 6) | (c.bytes[2] & 0x3F);
}

// Every character the decoding table yields, encoded back by iconv one run at a time.
std::unique_ptr<std::vector<std::uint16_t>> BuildEncoding() {
  const Table* decoding = TheTable();
  if (decoding == nullptr) return nullptr;
  auto codes = std::make_unique<std::vector<std::uint16_t>>(0x10000, 0);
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
  for (const Utf8Char& c : decoding->single) add(c);
  for (const Utf8Char& c : decoding->pairs) add(c);

  Descriptor cd("CP932", "UTF-8");
  if (!cd.ok()) return nullptr;
  std::vector<unsigned char> out(text.size() * 2 + 16);
  std::size_t consumed = 0;
  std::size_t length = 0;
  const int error = cd.Convert(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &consumed,
                               out.data(), out.size(), &length);
  if (error != 0 || consumed != text.size()) return nullptr;  // each decodes, so each encodes
  const unsigned char* bytes = out.data();
  std::size_t pos = 0;
  for (const char32_t u : characters) {
    if (pos >= length) return nullptr;
    if (decoding->leadSlot[bytes[pos]] >= 0) {
      if (pos + 1 >= length) return nullptr;
      (*codes)[u] = static_cast<std::uint16_t>((bytes[pos] << 8) | bytes[pos + 1]);
      pos += 2;
    } else {
      (*codes)[u] = static_cast<std::uint16_t>(0x0100 | bytes[pos]);
      pos += 1;
    }
  }
  if (pos != length) return nullptr;
  return codes;
}

const std::vector<std::uint16_t>* TheEncoding() {
  static const std::unique_ptr<std::vector<std::uint16_t>> codes = BuildEncoding();
  return codes.get();
}

}  // namespace

bool DecodeTableAvailable() { return TheTable() != nullptr; }

std::uint16_t EncodedCode(char32_t character) {
  const std::vector<std::uint16_t>* codes = TheEncoding();
  if (codes == nullptr || character >= codes->size()) return 0;
  return (*codes)[character];
}

Converted Decode(const unsigned char* in, std::size_t inLength, unsigned char* out, std::size_t outCapacity) {
  const Table& table = *TheTable();
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < inLength) {
    const unsigned char b = in[i];
    const Utf8Char* c;
    std::size_t n;
    if (table.leadSlot[b] < 0) {
      c = &table.single[b];
      n = 1;
    } else {
      if (i + 1 == inLength) return {Stop::Incomplete, i, o};
      c = &table.pairs[static_cast<std::size_t>(table.leadSlot[b]) * 256 + in[i + 1]];
      n = 2;
    }
    if (c->length == 0) return {Stop::Invalid, i, o};
    if (outCapacity - o < c->length) return {Stop::OutputFull, i, o};
    if (outCapacity - o >= sizeof *c) {
      std::memcpy(out + o, c, sizeof *c);  // the bytes past the character are scratch
    } else {
      std::memcpy(out + o, c->bytes, c->length);
    }
    o += c->length;
    i += n;
  }
  return {Stop::Done, i, o};
}

}  // namespace varnel::platform::cp932_chunks
