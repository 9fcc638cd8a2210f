// The CP932 decoding table and its encoding counterpart, read out of iconv when the library
// is built (platform/tools/make_cp932_tables.cpp).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cp932_chunks.h"

namespace varnel::platform::cp932_chunks {
namespace {

// Four bytes, so that a character can be stored with one unaligned write of all four.
struct Utf8Char {
  std::uint8_t bytes[3] = {};
  std::uint8_t length = 0;  // 0: no character
};

static_assert(sizeof(Utf8Char) == 4 && std::is_trivially_copyable_v<Utf8Char>);

#include "cp932_tables.inc"

static_assert(kLeadCount > 0);
// Decode passes a byte below 0x80 through as itself.
static_assert(kAsciiIsItself, "iconv's CP932 maps some ASCII byte to another character");

}  // namespace

const std::uint16_t (&kEncodedCodes)[0x10000] = kEncoding;

Converted Decode(const unsigned char* in, std::size_t inLength, unsigned char* out, std::size_t outCapacity) {
  std::size_t i = 0;
  std::size_t o = 0;
  // While a pair's trail byte and a whole character's four bytes surely fit, nothing is
  // checked but the character itself; the loop below takes the rest and every stop.
  while (inLength - i >= 2 && outCapacity - o >= sizeof(Utf8Char)) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      // The tables' and records' texts are mostly ASCII between their Japanese words: a run
      // is copied eight bytes at a time, up to its first byte above 0x7F (the bytes written
      // past it are scratch, as past a character).
      std::uint64_t word;
      if (inLength - i >= sizeof word && outCapacity - o >= sizeof word) {
        std::memcpy(&word, in + i, sizeof word);
        std::memcpy(out + o, &word, sizeof word);
        const std::uint64_t high = word & 0x8080808080808080ULL;
        const std::size_t run = high == 0 ? sizeof word : static_cast<std::size_t>(std::countr_zero(high)) / 8;
        i += run;
        o += run;
        continue;
      }
      out[o++] = b;
      ++i;
      continue;
    }
    const bool pair = kLeadSlot[b] >= 0;
    const Utf8Char& c = pair ? kPairs[static_cast<std::size_t>(kLeadSlot[b]) * 256 + in[i + 1]] : kSingle[b];
    if (c.length == 0) break;
    std::memcpy(out + o, &c, sizeof c);
    o += c.length;
    i += pair ? 2 : 1;
  }
  while (i < inLength) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      if (o == outCapacity) return {Stop::OutputFull, i, o};
      out[o++] = b;
      ++i;
      continue;
    }
    const Utf8Char* c;
    std::size_t n;
    if (kLeadSlot[b] < 0) {
      c = &kSingle[b];
      n = 1;
    } else {
      if (i + 1 == inLength) return {Stop::Incomplete, i, o};
      c = &kPairs[static_cast<std::size_t>(kLeadSlot[b]) * 256 + in[i + 1]];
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
