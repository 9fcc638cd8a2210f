#pragma once
// CP932 conversions of one chunk into a caller's buffer, stopping where one iconv call stops:
// for the XML parser's encoding handler (in the platform's XML library, hence exported) and
// the whole-text conversions of cp932.cpp.
// Decoding goes by a table read out of iconv "CP932" when the library is built, so it gives
// exactly iconv's characters, lead bytes and invalid and incomplete sequences without its cost.
#include <cstddef>
#include <cstdint>

#include "platform/export.h"

namespace varnel::platform::cp932_chunks {

enum class Stop {
  Done,        // all input converted
  OutputFull,  // the next character does not fit (iconv's E2BIG)
  Invalid,     // the bytes at the stop are no character (EILSEQ)
  Incomplete,  // the input ends inside a character (EINVAL)
};

struct Converted {
  Stop stop;
  std::size_t consumed;  // input bytes converted, up to the stop
  std::size_t produced;  // output bytes written
};

// CP932 -> UTF-8 by the table. As iconv, an invalid or
// incomplete sequence is reported even when the output is full at it.
VARNEL_PLATFORM_API Converted Decode(const unsigned char* in, std::size_t inLength, unsigned char* out, std::size_t outCapacity);

// The encoding table of EncodedCode, one code for each BMP character.
extern const std::uint16_t (&kEncodedCodes)[0x10000];

// The CP932 code iconv gives for a character that decoding can yield (read out of iconv at
// build time, so duplicate codes resolve as iconv resolves them): 0x01bb for a single
// byte bb, the pair itself (lead byte 0x81 or above) for two bytes, 0 for a character the
// table does not know (outside the BMP, or no CP932 character decodes to it).
// Inline: the encoders look up every character of a text.
inline std::uint16_t EncodedCode(char32_t character) { return character < 0x10000 ? kEncodedCodes[character] : 0; }

// UTF-8 -> CP932 by this thread's iconv converter (CP932 has duplicate codes; iconv chooses).
VARNEL_PLATFORM_API Converted Encode(const unsigned char* in, std::size_t inLength, unsigned char* out, std::size_t outCapacity);

}  // namespace varnel::platform::cp932_chunks
