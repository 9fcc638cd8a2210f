#include "runtime/generic_check.h"

#include <cstdint>
#include <cstring>

#include "platform/cp932.h"
#include "runtime/call_context.h"
#include "runtime/char_kinds.h"
#include "runtime/edition.h"

namespace varnel::runtime {

namespace {

// The value without CR and LF: value itself when it holds neither (most do), else a copy
// without them in kept.
std::string_view WithoutLineBreaks(std::string_view value, std::string& kept) {
  std::size_t at = 0;
  // Eight bytes at a time past words without a byte below 0x0E (CR and LF are such bytes).
  for (std::uint64_t word; value.size() - at >= 8; at += 8) {
    std::memcpy(&word, value.data() + at, 8);
    if (((word - 0x0E0E0E0E0E0E0E0Eull) & ~word & 0x8080808080808080ull) != 0) break;
  }
  while (at < value.size() && value[at] != '\r' && value[at] != '\n') ++at;
  if (at == value.size()) return value;
  kept.assign(value.substr(0, at));
  for (++at; at < value.size(); ++at)
    if (value[at] != '\r' && value[at] != '\n') kept.push_back(value[at]);
  return kept;
}

}  // namespace

std::string RemoveLineBreaks(std::string_view value) {
  std::string kept;
  const std::string_view without = WithoutLineBreaks(value, kept);
  return without.data() == value.data() ? std::string(value) : kept;
}

void RunGenericCheck(CallContext& ctx, std::string_view file, std::string_view name, std::string_view rawValue,
                     const GenericCheckHooks& hooks) {
  std::string kept;
  const std::string_view value = WithoutLineBreaks(rawValue, kept);
  static const TChkTbl kNoRule;
  const TChkTbl* found = FindRule(ctx.rules, name);
  const TChkTbl& rule = found ? *found : kNoRule;
  const int idx = hooks.idx.value_or(ctx.elementOrdinal);
  const auto row = [&](std::string_view data, std::string_view errStr, int fixLen, int err) {
    ctx.AppendErrRecord({.mno = ctx.mediaNo,
                         .fname = file,
                         .idx = idx,
                         .name = rule.name,
                         .data = data,
                         .kind = rule.kind,
                         .len = rule.len,
                         .fixLen = fixLen,
                         .errStr = errStr,
                         .err = err});
  };

  const bool ruleOnEmpty = hooks.valueRuleWhenEmpty && hooks.valueRuleWhenEmpty(name);
  if ((!value.empty() || ruleOnEmpty) && hooks.valueRule) {
    const int code = hooks.valueRule(file, name, value);
    if (code != -1) row(value, "", rule.fixLen, code);
  }
  if (value.empty()) {
    bool required = rule.null == "T";
    if (!required && hooks.requiredByFlag) required = !rule.null.empty() && hooks.requiredByFlag(rule.null, name);
    else if (!required) required = rule.null == "S" && hooks.requiredWhen && hooks.requiredWhen(file, name);
    if (required) row("", "", rule.fixLen, 1);
    return;
  }
  if (rule.kind != -1 && (hooks.kinds & KindBit(rule.kind)) != 0) {
    const std::string offending = InvalidCharsOfKind(ctx.policy, rule.kind, value);
    if (!offending.empty()) row(value, offending, rule.fixLen, 2);
  }
  if (rule.fixLen != 0) {
    if (static_cast<int>(platform::Utf16Length(value)) != rule.fixLen) row(value, "", rule.fixLen, 4);
  } else if (rule.len != 0 && static_cast<int>(platform::Cp932Length(value)) > rule.len) {
    row(value, "", 0, 3);
  }
}

}  // namespace varnel::runtime
