#pragma once
// The characters of a text file of the medium, read in the encoding the file names for
// itself: its byte order mark, else the encoding of its XML or text declaration, else the
// system's code page (CP932), which the files of a medium are written in.
#include <optional>
#include <string>
#include <string_view>

namespace varnel::viewer {

// The file in UTF-8; nullopt when its bytes are no text in that encoding (a NUL byte, a
// sequence the encoding does not have, an encoding unknown here).
std::optional<std::string> DecodeMediumText(std::string_view bytes);

// The same, where a file is shown as text in any case: a byte that does not fit becomes U+FFFD.
std::string DecodeMediumTextLossy(std::string_view bytes);

// Kinds of file besides XML the viewer shows as their text (extension in capitals, with its dot).
bool IsTextKind(std::string_view upperExtension);

}  // namespace varnel::viewer
