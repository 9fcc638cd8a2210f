#pragma once
// Character kinds of the rule tables: each filter returns the offending characters of a
// value in their order (empty when it passes); the number kinds return "Err" or "".
// Kinds 4 and 7 judge the CP932 form of each character (a character without one
// offends both); the others compare UTF-16 code units.
#include <string>
#include <string_view>

#include "runtime/edition.h"

namespace varnel::runtime {

std::string GetInvalidCharsKind1(std::string_view value);  // other than "0"-"9" and "."
std::string GetInvalidCharsKind2(std::string_view value);  // outside " " to "~"
std::string GetInvalidCharsKind3(std::string_view value);  // outside " " to "`"
std::string GetInvalidCharsKind4(std::string_view value);  // JIS text ranges on the CP932 form
std::string FindLatin1Chars(std::string_view value);       // kind 6: U+00A1 to U+00FE
std::string GetInvalidCharsKind5(std::string_view value);  // kind 6, then every "”" and "“"
std::string GetInvalidCharsKind6(std::string_view value);
std::string GetInvalidCharsKind7(std::string_view value);  // full-width only, on the CP932 form
std::string CheckPositiveReal(std::string_view value);     // kind 8
std::string CheckReal0To100(std::string_view value);       // kind 9
std::string CheckRealNumber(std::string_view value);       // kind 10

// The filter of kind for a plug-in of that policy; kinds it lacks offend nothing.
std::string InvalidCharsOfKind(const RuntimePolicy& policy, int kind, std::string_view value);

// True when a double-byte CP932 code (lead * 256 + trail) lies in the kind-4 ranges.
bool IsKind4DoubleByte(unsigned code);
// Reads a real number the way the plug-ins do (locale decimal separator "."); false when
// the text is not one.
bool ParseReal(std::string_view text, double* value);

}  // namespace varnel::runtime
