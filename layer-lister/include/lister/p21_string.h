#pragma once
// Text of an ISO 10303-21 string literal (the bytes between the quotes, "''" already
// folded by the scanner) as CP932 bytes, the code page the drawing's names are listed in.
#include <string>
#include <string_view>

namespace varnel::lister {

// Resolves the escapes \\, \S\c, \P?\, \X\hh, \X2\...\X0\ and \X4\...\X0\; raw CP932
// characters are kept as byte pairs, since their trail byte may be a "\".
// Characters with no CP932 form become "?"; a malformed escape is kept as it stands.
std::string DecodeP21String(std::string_view raw);

// CP932 trail byte (0x40-0x7E, 0x80-0xFC).
inline bool IsCp932TrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

}  // namespace varnel::lister
