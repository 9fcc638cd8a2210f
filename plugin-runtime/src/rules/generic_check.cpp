/*
 * Checks one element's value against its rule row and appends an error record for each failure.
 * Line breaks go first, then the plug-in's own value rule runs, then the table's checks for
 * presence, characters and length. An empty value stops after the presence check; otherwise the
 * checks are independent, so one value can yield several records.
 */
#include "runtime/generic_check.h"

#include "platform/cp932.h"
#include "runtime/call_context.h"
#include "runtime/char_kinds.h"
#include "runtime/edition.h"

namespace varnel::runtime {

std::string RemoveLineBreaks(std::string_view value) {
  // Copied whole, then closed up (most values hold none): not a byte at a time.
  std::string out(value);
  // Breaks left in would offend kinds such as 2 and 4 and count towards the lengths.
  std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
  return out;
}

void RunGenericCheck(CallContext& ctx, std::string_view file, std::string_view name, std::string_view rawValue,
                     const GenericCheckHooks& hooks) {
  const std::string value = RemoveLineBreaks(rawValue);
  static const TChkTbl kNoRule;
  const TChkTbl* found = FindRule(ctx.rules, name);
  // An element without a row still goes through, so the hooks can report on it.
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
    // -1 means no error; any other code goes into the record as it is.
    const int code = hooks.valueRule(file, name, value);
    if (code != -1) row(value, "", rule.fixLen, code);
  }
  if (value.empty()) {
    bool required = rule.null == "T";
    // A requiredByFlag hook decides alone for every flag but "T"; requiredWhen is asked only
    // without that hook, and only for "S".
    if (!required && hooks.requiredByFlag) required = !rule.null.empty() && hooks.requiredByFlag(rule.null, name);
    else if (!required) required = rule.null == "S" && hooks.requiredWhen && hooks.requiredWhen(file, name);
    if (required) row("", "", rule.fixLen, 1);
    return;
  }
  if (rule.kind != -1 && (hooks.kinds & KindBit(rule.kind)) != 0) {
    // The policy can still switch the kind off here. For kinds 8 to 10 the result is "Err", not a
    // list of characters.
    const std::string offending = InvalidCharsOfKind(ctx.policy, rule.kind, value);
    if (!offending.empty()) row(value, offending, rule.fixLen, 2);
  }
  // A fixed length replaces the maximum and is measured differently: UTF-16 units against CP932
  // bytes. Five kanji satisfy fixLen 5 but exceed a len of 8, being ten bytes.
  if (rule.fixLen != 0) {
    if (static_cast<int>(platform::Utf16Length(value)) != rule.fixLen) row(value, "", rule.fixLen, 4);
  } else if (rule.len != 0 && static_cast<int>(platform::Cp932Length(value)) > rule.len) {
    row(value, "", 0, 3);
  }
}

}  // namespace varnel::runtime
