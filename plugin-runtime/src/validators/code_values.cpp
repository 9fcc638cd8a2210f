/*
 * Checks for coded index values, plain and stateless. Numbers go through the shared integer
 * conversions, codes are compared as text.
 */
#include <algorithm>
#include <array>

#include "platform/int_text.h"
#include "runtime/index_validators.h"

namespace varnel::runtime {

bool IsRoadOldNewCode(std::string_view value) {
  return value == "0" || value == "1" || value == "2" || value == "3";
}

bool IsBankLineCode(std::string_view value) {
  constexpr std::array<std::string_view, 8> kCodes{"00", "01", "02", "03", "10", "20", "30", "99"};
  return std::find(kCodes.begin(), kCodes.end(), value) != kCodes.end();
}

// The element has a finding code that never fires.
bool AcceptAnyValue() { return true; }

bool IsNonNegativeInteger(std::string_view value) {
  const auto v = ConvertIndexInteger(value);
  return v && *v >= 0;
}

bool IsPlaneZoneNumber(std::string_view value) {
  if (value.size() == 1) return value[0] >= '1' && value[0] <= '9';
  // The digit test keeps signs out and makes the parse result below readable; "07" passes as 7,
  // "20" fails the range.
  if (value.size() != 2 || !platform::IsDigits(value)) return false;
  const int zone = *platform::ParseInt(value);
  return zone >= 1 && zone <= 19;
}

// A lone "0" is refused too.
bool HasNoLeadingZero(std::string_view value) { return value.empty() || value.front() != '0'; }

// Compares text, so the order is that of dates only when both are written year first with equal
// widths. The same day passes, and so does any value against an empty start date.
bool IsNotBeforeStartDate(std::string_view savedStartDate, std::string_view value) {
  return savedStartDate <= value;
}

}  // namespace varnel::runtime
