#pragma once
// CP932 (Windows Shift_JIS) <-> UTF-8 through iconv "CP932" (decoding by a table read out
// of it once per process). Never "SHIFT_JIS": glibc's SHIFT_JIS turns "\" into "¥" and
// cannot read circled digits.
// Byte lengths are always CP932 bytes; "characters" are UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

// Invalid bytes become U+FFFD; *ok (when given) tells whether all bytes were valid.
VARNEL_PLATFORM_API std::string Cp932ToUtf8(std::string_view cp932, bool* ok = nullptr);
// Characters with no CP932 form become "?"; *ok tells whether every character had one.
VARNEL_PLATFORM_API std::string Utf8ToCp932(std::string_view utf8, bool* ok = nullptr);
// Nullopt when a character has no CP932 form.
VARNEL_PLATFORM_API std::optional<std::string> Utf8ToCp932Strict(std::string_view utf8);

// Length of the CP932 form (a character without one counts 1, as its "?").
VARNEL_PLATFORM_API std::size_t Cp932Length(std::string_view utf8);
// Number of UTF-16 code units.
VARNEL_PLATFORM_API std::size_t Utf16Length(std::string_view utf8);

// Longest prefix of utf8 whose CP932 form fits maxBytes, never splitting a character.
VARNEL_PLATFORM_API std::string CutToCp932Bytes(std::string_view utf8, std::size_t maxBytes);
// Same on CP932 bytes: longest prefix of whole characters within maxBytes.
VARNEL_PLATFORM_API std::string_view CutCp932Bytes(std::string_view cp932, std::size_t maxBytes);

// A record's text field: utf8's CP932 form (as Utf8ToCp932) cut as CutCp932Bytes cuts it to
// field.size() - 1 bytes, then zeros to the end of the field; nothing for an empty field.
VARNEL_PLATFORM_API void PutCp932Field(std::string_view utf8, std::span<std::uint8_t> field);

// Every byte below 0x80: such a text is its own CP932 form and its own decoding.
VARNEL_PLATFORM_API bool IsAsciiText(std::string_view text);

// CP932 lead byte test (0x81-0x9F, 0xE0-0xFC).
inline bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// UTF-8 <-> UTF-32 helpers for character-level rules (invalid sequences become U+FFFD).
VARNEL_PLATFORM_API std::u32string Utf8ToUtf32(std::string_view utf8);
VARNEL_PLATFORM_API std::string Utf32ToUtf8(std::u32string_view text);
VARNEL_PLATFORM_API std::u16string Utf8ToUtf16(std::string_view utf8);
VARNEL_PLATFORM_API std::string Utf16ToUtf8(std::u16string_view text);
// One character at a time, without a whole copy: the character at *pos (U+FFFD for a broken
// sequence, which takes one byte), advancing *pos; and a character appended as UTF-8.
VARNEL_PLATFORM_API char32_t NextUtf8Char(std::string_view utf8, std::size_t* pos);
VARNEL_PLATFORM_API void AppendUtf8(char32_t c, std::string* out);

// Reads a whole file; nullopt when it cannot be opened.
VARNEL_PLATFORM_API std::optional<std::string> ReadFileBytes(const std::string& nativePath);
// Reads a CP932 text file as UTF-8.
VARNEL_PLATFORM_API std::optional<std::string> ReadCp932File(const std::string& nativePath);
// Writes UTF-8 text as CP932 (truncating the file). False on an I/O failure.
VARNEL_PLATFORM_API bool WriteCp932File(const std::string& nativePath, std::string_view utf8);

}  // namespace varnel::platform
