// Text rules of the printed pages: the byte budget of CP932, hyphens and blanks.
#include <gtest/gtest.h>

#include <string>

#include "repeat_text.h"
#include "report/page_texts.h"

namespace varnel::report {
namespace {

using testing::Repeat;

TEST(CutToBytesTest, KeepsWholeCharactersWithinTheBudget) {
  const struct {
    std::string text, expected;
  } kCases[] = {
      // 50 bytes: the 23rd character would start at byte 45, so it is dropped.
      {Repeat("報", 25), Repeat("報", 22) + "..."},
      // One single byte first: the 23rd double-byte character ends at byte 45 and is kept.
      {"a" + Repeat("報", 24), "a" + Repeat("報", 22) + "..."},
      {Repeat("報", 22) + "a", Repeat("報", 22) + "a"},    // exactly 45 bytes
      {Repeat("x", 46), Repeat("x", 45) + "..."},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(CutToBytes(c.text, 45), c.expected) << c.text;
}

TEST(PageTextTest, HyphensAndBlanksBecomeFullWidth) {
  EXPECT_EQ(WithFullWidthHyphens("打合せ-第1回-A"), "打合せ－第1回－A");
  EXPECT_EQ(WithFullWidthBlanks("DTD が 見つかりません"), "DTD　が　見つかりません");
  EXPECT_EQ(TextLength("ファイルabc"), 7u);
}

}  // namespace
}  // namespace varnel::report
