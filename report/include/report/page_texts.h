#pragma once
// Small text rules of the printed pages.
#include <cstddef>
#include <string>

namespace varnel::report {

// The text cut to its first budget bytes of CP932, a double-byte character not split,
// followed by "..."; unchanged when it fits.
std::string CutToBytes(const std::string& text, std::size_t budget);
// Every "-" as "－".
std::string WithFullWidthHyphens(const std::string& text);
// Every half-width blank as "　".
std::string WithFullWidthBlanks(const std::string& text);
// Characters as the report counts them (UTF-16 units).
std::size_t TextLength(const std::string& text);

}  // namespace varnel::report
