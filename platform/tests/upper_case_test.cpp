#include "platform/upper_case.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace varnel::platform
