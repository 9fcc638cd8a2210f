#pragma once
// Small value tests shared by the checker families: file-name shapes per edition,
// serial numbers, dates, number ranges, boring guideline values, field cuts and the
// little text tests the families all carry. Lengths are UTF-16 code units.
#include <string>
#include <string_view>

#include "runtime/edition.h"

namespace varnel::runtime {

// Base 1-8 characters, 1 to policy.shortNameExtMax after the last dot, kind 3 clean.
bool IsShortFileName(const RuntimePolicy& policy, std::string_view name);
// Base 1-60 characters, 1-3 after the dot; no character test (drawing plug-in).
bool IsLongBaseFileName(std::string_view name);
// IsShortFileName for the newer editions, else 8.3 with kind 3 clean.
bool IsFileNameForEdition(const RuntimePolicy& policy, std::string_view name, std::string_view edition);

bool IsSerialDigits3(std::string_view text);  // ddd, not "000"
bool IsSerialNo3(std::string_view text);      // [0-9A-Z]dd, not "000"
bool IsSerialNo2(std::string_view text);      // [0-9A-Z]d, not "00"
bool IsSerialNo4(std::string_view text);      // [0-9A-Z]ddd, not "0000"

// Half-width ASCII and katakana to full width (voiced marks composed); at most 256 units.
std::string ToFullWidth(std::string_view text);
// YYYY-MM-DD, 1900 to 2100, a real calendar date, no blank.
bool CheckDateText(std::string_view text);
bool IsNumber1To9999(std::string_view text);
bool IsNumber1To999(std::string_view text);
// A 32-bit signed decimal integer (optional sign).
bool IsInteger(std::string_view text);

// Guidelines of the boring documents; the civil one sets the edition tag it accepts.
enum class BoringPlugin { OrtaA, OrtaB };
bool IsCivilGuideline(BoringPlugin plugin, std::string_view value, std::string* editionTag);
bool IsTelecomGuideline(std::string_view value);
bool IsMechGuideline(std::string_view value);

// Cut so that the CP932 form fits size - 1 bytes without splitting a character.
std::string TruncateToField(std::string_view text, std::size_t size);
bool HasNoBlank(std::string_view text);

bool IsUpperAlnum(std::string_view text);        // "0"-"9", "A"-"Z"; empty passes
bool IsUpperAlnumNoZero(std::string_view text);  // "1"-"9", "A"-"Z"; empty passes
bool IsBoundaryValueSet(std::string_view text);  // not "", "0", "99999999"; an integer
bool IsZeroOrOne(std::string_view text);
bool IsOneOrTwo(std::string_view text);
bool IsOneToThree(std::string_view text);
bool IsOneToFour(std::string_view text);

}  // namespace varnel::runtime
