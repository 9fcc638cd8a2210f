/*
 * Checks which finding codes a rule row and a value lead to. Most cases take the same path: a
 * fresh store, the rule placed in the context, the check run between opening and closing the error
 * data, then the codes read back from the stored rows. The context must be closed before the store
 * is read. The first table uses plain rules, and the hook tests add a family's own conditions,
 * value rules and character kinds.
 */
#include "runtime/generic_check.h"

#include <gtest/gtest.h>

#include "runtime/call_context.h"
#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::TempEnv;

// The rule's values are given in the order name, kind, len, fixLen, null, as PrintTo shows them,
// followed by one more text. An empty codes list means that the value passes.
struct GenericCase {
  TChkTbl rule;
  const char* value;
  std::vector<int> codes;
};

// GoogleTest finds this function through the argument's namespace and uses it to describe the
// parameter; without it a failing case would show as raw bytes.
void PrintTo(const GenericCase& c, std::ostream* os) {
  *os << c.rule.name << " kind " << c.rule.kind << " len " << c.rule.len << " fix " << c.rule.fixLen << " null "
      << c.rule.null << " value \"" << c.value << "\"";
}

class GenericCheck : public ::testing::TestWithParam<GenericCase> {};

TEST_P(GenericCheck, CodesInOrder) {
  TempEnv env;
  ASSERT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds"));
  const GenericCase& c = GetParam();
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.rules = {c.rule};
  ctx.OpenErrData();
  RunGenericCheck(ctx, "A.XML", "E", c.value);
  ctx.CloseErrData();
  std::vector<int> codes;
  const auto rows = shared::ReadAllRows(env.work() / "ERRDATA.cds");
  ASSERT_TRUE(rows);
  // Rows come back sorted by index and then code, so the expected lists are ascending: "a-b" gives
  // 2 for its hyphen and 3 for three bytes over a limit of two.
  for (const auto& r : *rows) codes.push_back(r.err);
  EXPECT_EQ(codes, c.codes) << c.value;
}

// The line-break cases sit exactly on their limits: 14 bytes less CR and LF are the 12 allowed,
// and 19 less the LF are the 18 allowed. The tab in the second is kept, hence its code 2.
INSTANTIATE_TEST_SUITE_P(
    Table, GenericCheck,
    ::testing::Values(
        GenericCase{{"E", 4, 0, 5, "F", ""}, "あいうえお", {}},       // five full-width characters, fixed length 5
        GenericCase{{"E", 4, 8, 0, "F", ""}, "あいうえお", {3}},      // ten bytes over eight
        GenericCase{{"E", 4, 8, 4, "F", ""}, "あいうえお", {4}},      // with a fixed length no byte test
        GenericCase{{"E", 4, 0, 0, "T", ""}, "", {1}},
        GenericCase{{"E", 4, 0, 0, "T", ""}, "\r\n", {1}},            // line breaks are removed first
        // ... anywhere in a long value, also past another control byte: the bytes without them
        GenericCase{{"E", 2, 12, 0, "F", ""}, "0123456789\r\nab", {}},
        GenericCase{{"E", 2, 18, 0, "F", ""}, "abcdefgh\tijklmnop\nq", {2}},
        GenericCase{{"E", 4, 0, 0, "S", ""}, "", {}},                 // no condition: optional
        GenericCase{{"E", 4, 0, 0, "F", ""}, "", {}},
        GenericCase{{"E", -1, 2, 0, "F", ""}, "abc", {3}},            // no character test
        GenericCase{{"E", 1, 2, 0, "T", ""}, "a-b", {2, 3}},
        GenericCase{{"X", 1, 2, 0, "T", ""}, "a-b", {}}));           // no row for the element

// Every CR and LF goes, wherever it lies; every other byte stays in its order.
TEST(RemoveLineBreaks, EveryCrAndLfGoesTheRestStays) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"abc", "abc"}, {"\r\n", ""}, {"\na\rb\r\nc\n", "abc"}, {"写真\r\n名 ", "写真名 "},
  };
  for (const auto& [value, kept] : cases) EXPECT_EQ(RemoveLineBreaks(value), kept) << value;
}

TEST(GenericCheckHooks, ValueRuleConditionAndOwnIndex) {
  TempEnv env;
  ASSERT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds"));
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.mediaNo = 2;
  ctx.elementOrdinal = 9;
  // The flag S leaves the decision to requiredWhen, which says yes here, so the empty value gets
  // code 1.
  ctx.rules = {{"E", 1, 3, 0, "S", "k"}};
  ctx.OpenErrData();
  GenericCheckHooks hooks;
  // Returns the code to report, or -1 for no finding.
  hooks.valueRule = [](std::string_view, std::string_view, std::string_view v) { return v == "9999" ? 120 : -1; };
  hooks.requiredWhen = [](std::string_view, std::string_view) { return true; };
  RunGenericCheck(ctx, "A.XML", "E", "9999", hooks);
  RunGenericCheck(ctx, "A.XML", "E", "", hooks);
  // Takes the place of the context's ordinal 9 for the runs that follow.
  hooks.idx = 42;
  RunGenericCheck(ctx, "A.XML", "E", "1\r\n2", hooks);  // "12" passes
  RunGenericCheck(ctx, "A.XML", "E", "1.5.7", hooks);
  ctx.CloseErrData();
  const auto rows = shared::ReadAllRows(env.work() / "ERRDATA.cds").value_or(std::vector<shared::ErrDataRow>{});
  // Two rows from "9999" (four bytes over three, and the value rule), one from the empty value,
  // none from "12", one from "1.5.7".
  ASSERT_EQ(rows.size(), 4u);  // read back ordered by index, then code
  EXPECT_EQ(rows[0].err, 1);
  EXPECT_EQ(rows[0].data, "");
  EXPECT_EQ(rows[0].idx, 9);
  EXPECT_EQ(rows[0].mno, 2);
  EXPECT_EQ(rows[0].name, "E");
  EXPECT_EQ(rows[1].err, 3);
  EXPECT_EQ(rows[1].data, "9999");
  EXPECT_EQ(rows[1].fixLen, 0);
  EXPECT_EQ(rows[2].err, 120);
  EXPECT_EQ(rows[3].err, 3);
  EXPECT_EQ(rows[3].idx, 42);
}

// The hooks of the families with further rules: the value rule on an empty value, the
// required flags of their own and the character kinds they filter.
TEST(GenericCheckHooks, FlagsOfTheirOwnAndKindsTheyFilter) {
  struct Case {
    const char* label;
    TChkTbl rule;
    const char* value;
    GenericCheckHooks hooks;
    std::vector<int> codes;
  };
  GenericCheckHooks onEmpty;
  onEmpty.valueRule = [](std::string_view, std::string_view, std::string_view v) { return v.empty() ? 310 : -1; };
  // Lets the value rule see an empty E; its 310 then comes in addition to the 1 for the missing
  // required value.
  onEmpty.valueRuleWhenEmpty = [](std::string_view name) { return name == "E"; };
  GenericCheckHooks byFlag;
  // Decides for each flag, S included: the S case stays without a finding although requiredWhen
  // would say yes.
  byFlag.requiredByFlag = [](std::string_view flag, std::string_view) { return flag == "A"; };
  byFlag.requiredWhen = [](std::string_view, std::string_view) { return true; };  // not asked once byFlag is set
  GenericCheckHooks kinds;
  kinds.kinds = KindBits({1, 2});
  const std::vector<Case> cases = {
      {"value rule on an empty value", {"E", 4, 0, 0, "T", ""}, "", onEmpty, {1, 310}},
      {"no rule on an empty value by default", {"E", 4, 0, 0, "F", ""}, "", {}, {}},
      {"flag A required", {"E", 4, 0, 0, "A", ""}, "", byFlag, {1}},
      {"flag S decided by the family", {"E", 4, 0, 0, "S", ""}, "", byFlag, {}},
      {"kind 3 not filtered", {"E", 3, 0, 0, "F", ""}, "abc", kinds, {}},
      {"kind 1 filtered", {"E", 1, 0, 0, "F", ""}, "abc", kinds, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new folder for each case, so that rows of an earlier case do not mix into the codes.
    TempEnv env;
    ASSERT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds"));
    CallContext ctx(PolicyOf(RuntimeEdition::H1606));
    ctx.workFolder = env.work();
    ctx.rules = {c.rule};
    ctx.OpenErrData();
    RunGenericCheck(ctx, "A.XML", "E", c.value, c.hooks);
    ctx.CloseErrData();
    std::vector<int> codes;
    for (const auto& r : shared::ReadAllRows(env.work() / "ERRDATA.cds").value_or(std::vector<shared::ErrDataRow>{}))
      codes.push_back(r.err);
    EXPECT_EQ(codes, c.codes);
  }
}

}  // namespace
}  // namespace varnel::runtime
