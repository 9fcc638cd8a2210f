/*
 * Checks StripPartialMark on a whole text and on a list of lines. Both forms edit their argument
 * in place and return whether a closing mark was removed; for a text, false also means it is
 * unchanged.
 */
#include "platform/partial_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnel::platform {
namespace {

TEST(PartialList, MarkIsStrippedOnlyAsTheWholeLastLine) {
  struct Case {
    std::string text;
    std::string stripped;
    bool marked;
  };
  const std::vector<Case> cases = {
      {"13101\r\n13102\r\n#VARNEL-PARTIAL\r\n", "13101\r\n13102\r\n", true},
      {"13101\r\n#VARNEL-PARTIAL", "13101\r\n", true},              // without a last line end
      {"13101\r\n#VARNEL-PARTIAL\r\n\r\n", "13101\r\n", true},      // empty lines after it
      {"H\r\n[EOF]\r\n#VARNEL-PARTIAL\r\n", "H\r\n[EOF]\r\n", true},
      {"#VARNEL-PARTIAL\r\n", "", true},
      {"13101\r\n13102\r\n", "13101\r\n13102\r\n", false},
      {"#VARNEL-PARTIAL\r\n13101\r\n", "#VARNEL-PARTIAL\r\n13101\r\n", false},  // not the last line
      {"13101 #VARNEL-PARTIAL\r\n", "13101 #VARNEL-PARTIAL\r\n", false},         // not a line of its own
      {"#VARNEL-PARTIALX\r\n", "#VARNEL-PARTIALX\r\n", false},
      {"#varnel-partial\r\n", "#varnel-partial\r\n", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    // The call edits its argument, so each case works on a copy and c.text stays whole for the
    // failure message.
    std::string text = c.text;
    EXPECT_EQ(StripPartialMark(text), c.marked) << c.text;
    EXPECT_EQ(text, c.stripped) << c.text;
  }
}

TEST(PartialList, MarkIsStrippedFromLines) {
  // The empty entry after the mark goes with it: four entries become two.
  std::vector<std::string> lines = {"工事分野", "河川", "#VARNEL-PARTIAL", ""};
  EXPECT_TRUE(StripPartialMark(lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"工事分野", "河川"}));
  // The first call took the mark, so a repeat finds nothing and returns false.
  EXPECT_FALSE(StripPartialMark(lines));
  std::vector<std::string> empty;
  EXPECT_FALSE(StripPartialMark(empty));
}

}  // namespace
}  // namespace varnel::platform
