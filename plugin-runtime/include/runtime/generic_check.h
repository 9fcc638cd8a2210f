#pragma once
// The generic element check every family runs on an element with its rule row:
// the family's value rule, required value (1), character kind (2), fixed length (4) or
// byte length (3). Rows go through the call context's AppendErrRecord.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::runtime {

class CallContext;

struct GenericCheckHooks {
  // The family's value rule for a non-empty value: a finding code, or -1.
  std::function<int(std::string_view file, std::string_view name, std::string_view value)> valueRule;
  // The family's condition for a "S" row; without one "S" is optional.
  std::function<bool(std::string_view file, std::string_view name)> requiredWhen;
  // Families with further required flags ("A", "B" of the data sheets): decides every
  // flag other than "T" in place of requiredWhen.
  std::function<bool(std::string_view flag, std::string_view name)> requiredByFlag;
  // Elements whose value rule runs also on an empty value (names required by a code).
  std::function<bool(std::string_view name)> valueRuleWhenEmpty;
  // Character kinds the family filters (KindBit of each); others are not tested.
  std::uint32_t kinds = ~0u;
  // The family's own number for the element; the walk's ordinal otherwise.
  std::optional<int> idx;
};

// CR and LF are removed from the value first.
void RunGenericCheck(CallContext& ctx, std::string_view file, std::string_view name, std::string_view value,
                     const GenericCheckHooks& hooks = {});

// The value without CR and LF.
std::string RemoveLineBreaks(std::string_view value);

}  // namespace varnel::runtime
