#include "platform/upper_case.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace varnel::platform {
namespace {

TEST(UpperCase, AsciiAndAnsi) {
  struct Case {
    const char* input;
    const char* ascii;
    const char* ansi;
  };
  const std::vector<Case> cases = {
      {"photo\\p0001.jpg", "PHOTO\\P0001.JPG", "PHOTO\\P0001.JPG"},
      {"`az{@AZ[ あ mixed ~", "`AZ{@AZ[ あ MIXED ~", "`AZ{@AZ[ あ MIXED ~"},  // the letters' neighbours stay
      {"ａｂｃｚ", "ａｂｃｚ", "ＡＢＣＺ"},              // full-width Latin: only the ANSI form
      {"αβω", "αβω", "ΑΒΩ"},
      {"ς", "ς", "ς"},                                      // final sigma has no CP932 form
      {"абвяё", "абвяё", "АБВЯЁ"},
      {"ⅰⅹ", "ⅰⅹ", "ⅠⅩ"},                               // small Roman numerals
      {"ｱｲｳ", "ｱｲｳ", "ｱｲｳ"},                              // half-width katakana unchanged
      {"あア漢", "あア漢", "あア漢"},
      {"é", "é", "é"},                                      // not in CP932: left alone
      {"αοπωё", "αοπωё", "ΑΟΠΩЁ"},                         // each lead byte of the mapped letters
      {"ａｚⅰⅹｱ写真", "ａｚⅰⅹｱ写真", "ＡＺⅠⅩｱ写真"},
      {"a\xFF" "b", "A\xFF" "B", "A\xFF" "B"},              // broken bytes pass through
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsciiUpperCase(c.input), c.ascii) << c.input;
    EXPECT_EQ(AnsiUpperCase(c.input), c.ansi) << c.input;
  }
}

TEST(UpperCase, Comparisons) {
  EXPECT_TRUE(EqualsAsciiNoCase("Report.pdf", "REPORT.PDF"));
  EXPECT_FALSE(EqualsAsciiNoCase("ｒｅｐｏｒｔ", "ＲＥＰＯＲＴ"));
  EXPECT_FALSE(EqualsAsciiNoCase("abc", "abcd"));
  EXPECT_TRUE(EqualsAnsiNoCase("ｒｅｐｏｒｔ.pdf", "ＲＥＰＯＲＴ.PDF"));
  EXPECT_FALSE(EqualsAnsiNoCase("ｒ", "r"));
}

// The order the listings sort by: that of the upper-cased copies, bytes unsigned.
TEST(UpperCase, OrderWithoutCase) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"abc", "ABD"}, {"ab", "abc"}, {"Z", "a_"}, {"_", "a"}, {"z", "\xE3\x81\x82"}, {"a\x7F", "A\x80"}, {"", "a"},
      {"Report.pdf", "REPORT.PDF"}, {"photo", "PHOTO"}, {"ｒ", "Ｒ"}};
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const auto& [a, b] : pairs) {
    const std::string ua = AsciiUpperCase(a), ub = AsciiUpperCase(b);
    const int expected = ua < ub ? -1 : ua == ub ? 0 : 1;
    EXPECT_EQ(sign(CompareAsciiNoCase(a, b)), expected) << a << " / " << b;
    EXPECT_EQ(sign(CompareAsciiNoCase(b, a)), -expected) << b << " / " << a;
  }
}

// The hashed name sets compare as the upper-cased copies do, also where a byte-wise shortcut
// would not: ASCII letters inside a broken sequence stay as they are, kana whose CP932 trail
// byte reads as a letter (ヂ is 83 61, ツ 83 63) are no letters, and lengths past a word.
TEST(UpperCase, NoCaseHashAndEqualityFollowTheCopies) {
  const std::vector<std::string> names = {
      "p0001.jpg", "P0001.JPG", "P0001.JPH", "photo\\long_name_past_eight.jpg", "PHOTO\\LONG_NAME_PAST_EIGHT.JPG",
      "ａｂ.jpg", "ＡＢ.JPG", "ab.jpg", "αё", "ΑЁ", "ς", "Σ", "ⅰ", "Ⅰ", "ヂa", "ヂA", "ツc", "ツC", "ｱa", "ｱA",
      "\xCE" "a.jpg", "\xCE" "A.jpg", "\xE2\x85" "b", "\xE2\x85" "B", "x\xFF" "y", "X\xFF" "Y", "", "a", "A", "@", "`",
      "[", "{", "abcdefgh", "ABCDEFGH", "abcdefg\xCE", "ABCDEFG\xCE"};
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      const bool same = AnsiUpperCase(a) == AnsiUpperCase(b);
      EXPECT_EQ(EqualsAnsiNoCase(a, b), same) << a << " / " << b;
      if (same) {
        EXPECT_EQ(HashAnsiNoCase(a), HashAnsiNoCase(b)) << a << " / " << b;
      }
    }
  }
  EXPECT_NE(HashAnsiNoCase("a"), HashAnsiNoCase(std::string("a\0", 2)));  // the length counts
}

}  // namespace
}  // namespace varnel::platform
