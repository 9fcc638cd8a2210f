/*
 * Turns the bytes of a medium's text file into UTF-8. The encoding is taken from a byte order
 * mark, else from the XML declaration, else it is code page 932. DecodeMediumText is strict and
 * gives nothing when the bytes do not fit that encoding; DecodeMediumTextLossy tries it first and
 * then returns a text whatever the bytes hold.
 */
#include "viewer/text_decoding.h"

#include <libxml/encoding.h>
#include <libxml/xmlstring.h>

#include <array>
#include <memory>

#include "platform/cp932.h"
#include "platform/upper_case.h"

namespace varnel::viewer {

namespace {

enum class Form { Utf8, Utf16Le, Utf16Be, Cp932, Named };

struct Encoding {
  Form form = Form::Cp932;
  std::string name;        // for Form::Named
  std::size_t skipped = 0;  // bytes of the byte order mark
};

// The encoding="…" of a declaration at the start, upper-cased; empty when none.
std::string DeclaredName(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return {};
  // The search ends at "?>" or after 1024 bytes, so a declaration that is never closed does not
  // cause the whole file to be copied and scanned.
  const std::string declaration = platform::AsciiUpperCase(bytes.substr(0, std::min(bytes.find("?>"), std::size_t{1024})));
  std::size_t at = declaration.find("ENCODING");
  if (at == std::string::npos) return {};
  // 8 is the length of "ENCODING". Blanks are allowed on both sides of the equals sign.
  at = declaration.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string::npos || declaration[at] != '=') return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  // The value ends at the same kind of quote that opened it; a missing one counts as no declared
  // name.
  const std::size_t end = declaration.find(declaration[at], at + 1);
  return end == std::string::npos ? std::string() : declaration.substr(at + 1, end - at - 1);
}

// A byte order mark outranks the declaration. An empty result means Form::Cp932 with nothing
// skipped, by the defaults of Encoding.
Encoding EncodingOf(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return {Form::Utf8, {}, 3};
  if (bytes.starts_with("\xFF\xFE")) return {Form::Utf16Le, {}, 2};
  if (bytes.starts_with("\xFE\xFF")) return {Form::Utf16Be, {}, 2};
  const std::string name = DeclaredName(bytes);
  if (name.empty()) return {};
  if (name == "UTF-8" || name == "UTF8") return {Form::Utf8, {}, 0};
  // The Windows forms of Shift_JIS: the medium's files are written in its code page.
  constexpr std::array<std::string_view, 7> kCp932 = {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932",
                                                      "WINDOWS-31J", "MS_KANJI", "X-SJIS"};
  for (std::string_view cp932 : kCp932) {
    if (name == cp932) return {};
  }
  return {Form::Named, name, 0};
}

std::optional<std::string> Utf16(std::string_view bytes, bool littleEndian) {
  // An odd byte count cannot be whole UTF-16 units.
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    // Little-endian 41 30 and big-endian 30 41 both give U+3041.
    const char16_t unit = littleEndian ? static_cast<char16_t>(a | (b << 8)) : static_cast<char16_t>((a << 8) | b);
    // A zero unit is refused here, as DecodeMediumText refuses zero bytes in the other encodings.
    if (unit == 0) return std::nullopt;
    units.push_back(unit);
  }
  return platform::Utf16ToUtf8(units);
}

// Through libxml2's converters, which know the encodings of XML declarations.
std::optional<std::string> Named(std::string_view bytes, const std::string& name) {
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.c_str());
  if (handler == nullptr) return std::nullopt;
  struct BufferDeleter {
    void operator()(xmlBufferPtr b) const { xmlBufferFree(b); }
  };
  std::unique_ptr<xmlBuffer, BufferDeleter> in(xmlBufferCreateSize(bytes.size() + 1));
  std::unique_ptr<xmlBuffer, BufferDeleter> out(xmlBufferCreateSize(bytes.size() * 2 + 16));
  std::optional<std::string> text;
  if (in && out && xmlBufferAdd(in.get(), reinterpret_cast<const xmlChar*>(bytes.data()), static_cast<int>(bytes.size())) == 0) {
    // A sequence the encoding lacks stops the conversion short of the end.
    const int written = xmlCharEncInFunc(handler, out.get(), in.get());
    // Left-over input means that only a part was converted; that part is dropped rather than
    // passed off as the whole text.
    if (written >= 0 && xmlBufferLength(in.get()) == 0) {
      text.emplace(reinterpret_cast<const char*>(xmlBufferContent(out.get())), static_cast<std::size_t>(xmlBufferLength(out.get())));
    }
  }
  // Reached whether or not the conversion worked, so the handler is released either way.
  xmlCharEncCloseFunc(handler);
  return text;
}

}  // namespace

std::optional<std::string> DecodeMediumText(std::string_view bytes) {
  const Encoding encoding = EncodingOf(bytes);
  bytes.remove_prefix(encoding.skipped);
  // Must come before the test for zero bytes: in UTF-16 every ASCII character has one.
  if (encoding.form == Form::Utf16Le || encoding.form == Form::Utf16Be) return Utf16(bytes, encoding.form == Form::Utf16Le);
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  switch (encoding.form) {
    case Form::Utf8: {
      std::string text(bytes);
      // xmlCheckUTF8 stops at the first zero byte, so it covers the whole text only because such
      // bytes were ruled out above.
      if (xmlCheckUTF8(reinterpret_cast<const unsigned char*>(text.c_str())) == 0) return std::nullopt;
      return text;
    }
    case Form::Cp932: {
      bool ok = true;
      std::string text = platform::Cp932ToUtf8(bytes, &ok);
      if (!ok) return std::nullopt;
      return text;
    }
    case Form::Named: return Named(bytes, encoding.name);
    default: return std::nullopt;
  }
}

std::string DecodeMediumTextLossy(std::string_view bytes) {
  if (std::optional<std::string> text = DecodeMediumText(bytes)) return *std::move(text);
  // The strict reading failed, so the bytes do not fit their encoding. Those meant as UTF-8 are
  // returned unrepaired, and the result may then not be valid UTF-8.
  const Encoding encoding = EncodingOf(bytes);
  // What UTF-8 holds stands; anything else is read in the code page, as it was written.
  if (encoding.form == Form::Utf8) return std::string(bytes.substr(encoding.skipped));
  return platform::Cp932ToUtf8(bytes);
}

bool IsTextKind(std::string_view upperExtension) {
  constexpr std::array<std::string_view, 4> kText = {".DTD", ".TXT", ".CSV", ".P21"};
  for (std::string_view text : kText) {
    if (upperExtension == text) return true;
  }
  return false;
}

}  // namespace varnel::viewer
