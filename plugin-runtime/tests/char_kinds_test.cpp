#include "runtime/char_kinds.h"

#include <gtest/gtest.h>

namespace varnel::runtime {
namespace {

struct KindCase {
  int kind;
  const char* value;
  const char* offending;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind << " \"" << c.value << "\""; }

class CharKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CharKinds, OffendingCharactersInOrder) {
  const KindCase& c = GetParam();
  const RuntimePolicy all = [] {
    RuntimePolicy p = PolicyOf(RuntimeEdition::H1606);
    p.kinds = KindBits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    return p;
  }();
  EXPECT_EQ(InvalidCharsOfKind(all, c.kind, c.value), c.offending) << "kind " << c.kind << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharKinds,
    ::testing::Values(
        // kind 1: digits and dots only, in any arrangement
        KindCase{1, "12.5", ""}, KindCase{1, "1.2.3", ""}, KindCase{1, "-1", "-"}, KindCase{1, "１2", "１"},
        // kind 2: printable ASCII
        KindCase{2, "ABC xyz~", ""}, KindCase{2, "a\tb", "\t"}, KindCase{2, "aあ", "あ"},
        // kind 3: no lower case, {|}~ or beyond ASCII; grave accent and blank pass
        KindCase{3, "A` B", ""}, KindCase{3, "Ab~", "b~"}, KindCase{3, "A{|}", "{|}"},
        // kind 4: JIS text on the CP932 form
        KindCase{4, "ひらがなカタカナ漢字αΩ abc", ""}, KindCase{4, "ｱ", "ｱ"}, KindCase{4, "a\tb", "\t"},
        KindCase{4, "Ａ", "Ａ"}, KindCase{4, "１", "１"}, KindCase{4, "①", "①"}, KindCase{4, "　、。", ""},
        // a character without a CP932 form offends (it is not the "?" it would become)
        KindCase{4, "a한b", "한"}, KindCase{4, "😀", "😀"},
        // a broken byte is U+FFFD, which has no form
        KindCase{4, "漢\xFF", "\uFFFD"}, KindCase{2, "a\xFF" "b", "\uFFFD"},
        // kind 5: Latin-1 characters first, then the quotation marks
        KindCase{5, "a”b¡", "¡”"}, KindCase{5, "“x”", "“”"},
        KindCase{6, "a”b¡þ", "¡þ"},
        // kind 7: full width only; the blank passes
        KindCase{7, "ひらがな漢字　 ", ""}, KindCase{7, "aA1", "aA1"}, KindCase{7, "ｱ", "ｱ"}, KindCase{7, "한", "한"},
        // one text under both form kinds, and again: each kind's own verdict every time
        KindCase{4, "漢字 a", ""}, KindCase{7, "漢字 a", "a"}, KindCase{4, "漢字 a", ""}, KindCase{7, "漢字 a", "a"},
        // number kinds
        KindCase{8, "0.5", ""}, KindCase{8, "0", "Err"}, KindCase{8, "abc", "Err"}, KindCase{8, "", "Err"},
        KindCase{9, "100", ""}, KindCase{9, "0", ""}, KindCase{9, "100.1", "Err"}, KindCase{9, "-1", "Err"},
        KindCase{10, "-3.5e2", ""}, KindCase{10, "1,5", "Err"}, KindCase{10, "0x10", "Err"},
        // kind 0 and unknown kinds offend nothing
        KindCase{0, "あ", ""}, KindCase{11, "あ", ""}));

TEST(CharKindsPolicy, KindsThePluginLacksOffendNothing) {
  const RuntimePolicy common = PolicyOf(RuntimeEdition::H2005);
  EXPECT_EQ(InvalidCharsOfKind(common, 7, "abc"), "");
  EXPECT_EQ(InvalidCharsOfKind(common, 5, "¡"), "");
  EXPECT_EQ(InvalidCharsOfKind(WithKind7(common), 7, "abc"), "abc");
  EXPECT_EQ(InvalidCharsOfKind(PolicyOf(RuntimeEdition::H1606), 8, "x"), "Err");
  EXPECT_EQ(InvalidCharsOfKind(PolicyOf(RuntimeEdition::H1606), 7, "x"), "");
}

TEST(CharKindsRanges, EdgesOfTheDoubleByteRanges) {
  EXPECT_TRUE(IsKind4DoubleByte(0x8140));
  EXPECT_FALSE(IsKind4DoubleByte(0x817F));
  EXPECT_TRUE(IsKind4DoubleByte(0x81FC));
  EXPECT_FALSE(IsKind4DoubleByte(0x824F));
  EXPECT_FALSE(IsKind4DoubleByte(0x829A));
  EXPECT_TRUE(IsKind4DoubleByte(0x829F));
  EXPECT_FALSE(IsKind4DoubleByte(0x8740));
  EXPECT_TRUE(IsKind4DoubleByte(0xEAA4));
  EXPECT_FALSE(IsKind4DoubleByte(0xEA7F));
  EXPECT_FALSE(IsKind4DoubleByte(0xED40));
}

}  // namespace
}  // namespace varnel::runtime
