#include "runtime/unique_list.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varnel::runtime {
namespace {

TEST(UniqueList, RefusesASecondEntryWithoutRegardToCase) {
  UniqueList list;
  EXPECT_TRUE(AddUniqueValue(list, "Report01.pdf"));
  EXPECT_FALSE(AddUniqueValue(list, "REPORT01.PDF"));
  EXPECT_TRUE(AddUniqueFolderFile(list, "ORG", "REPORT01.PDF"));
  EXPECT_FALSE(AddUniqueFolderFile(list, "org", "report01.pdf"));
  EXPECT_EQ(list.size(), 2u);
}

TEST(FindFileMedium, FirstMediumHoldingTheName) {
  const std::string list = "<1*A.PDF><2*B.PDF><3*b.pdf><12*C.PDF>";
  EXPECT_EQ(FindFileMedium(list, "a.pdf", 3), 1);
  EXPECT_EQ(FindFileMedium(list, "B.PDF", 3), 2);
  EXPECT_EQ(FindFileMedium(list, "B.PDF", 1), 0);
  EXPECT_EQ(FindFileMedium(list, "C.PDF", 2), 0);  // "<2*" is not found inside "<12*"
  EXPECT_EQ(FindFileMedium(list, "C.PDF", 12), 12);
  EXPECT_EQ(FindFileMedium(list, "A.PDF", 0), 0);
  EXPECT_EQ(FindFileMedium(list, "D.PDF", 3), 0);
}

TEST(FolderListIndex, OneIndexAnswersEveryLookup) {
  const FolderListIndex index("<3*P1.JPG><2*P1.JPG><1*ＡＢ.JPG><x*P2.JPG><1*P3.JPG*100><1*ORG\\a.pdf>");
  EXPECT_EQ(index.Find("p1.jpg", 3), 2);  // the lowest medium, not the first item
  EXPECT_EQ(index.Find("P1.JPG", 1), 0);
  EXPECT_EQ(index.Find("ａｂ.jpg", 1), 1);  // full-width letters upper-cased on both sides
  EXPECT_EQ(index.Find("P2.JPG", 9), 0);  // no medium number
  EXPECT_EQ(index.Find("P3.JPG", 1), 0);  // an item with a size is another item
  EXPECT_EQ(index.Find("org\\A.PDF", 1), 1);
  EXPECT_EQ(FolderListIndex().Find("P1.JPG", 1), 0);
}

// Listed names are kept as given: matching must still be that of the upper-cased list,
// across kana, full-width letters, broken sequences and their neighbouring items.
TEST(FolderListIndex, MatchesAsTheUpperCasedListDoes) {
  const std::string list =
      "<1*long_name_x<y.jpg><1*LONGER_NAME.JPG*5><2*a=b;c+d:e?)(.jpg><1*ヂa.jpg><2*ツc.JPG><1*ｐｈｏｔｏ.jpg><1*\xCE" "a.jpg><3*\xF0><1*b.jpg><2*αё.pdf><1*x\xE2\x85" "c><1*ab\xE3" "c>";
  struct Case {
    const char* query;
    int medium;
  };
  const std::vector<Case> cases = {
      {"ヂA.JPG", 1}, {"ツC.jpg", 2}, {"ＰＨＯＴＯ.JPG", 1}, {"photo.jpg", 0}, {"\xCE" "a.JPG", 1},
      {"\xCE" "A.JPG", 0},  // the letter inside the broken sequence is not upper-cased
      {"B.JPG", 1}, {"\xF0", 3}, {"long_name_x<y.jpg", 0}, {"longer_name.jpg*5", 0},  // no name holds a mark
      {"LONGER_NAME.JPG>", 0}, {"A=B;C+D:E?)(.JPG", 2},                                // its neighbours are no marks
      {"ΑЁ.PDF", 2}, {"X\xE2\x85" "C", 0}, {"x\xE2\x85" "c", 1},
      // In the list the lead byte takes the next two bytes as its sequence, so "c" stays; the
      // name alone upper-cases it: no name finds this item.
      {"ab\xE3" "c", 0}, {"AB\xE3" "C", 0}, {"AB\xE3" "c", 0}};
  const FolderListIndex index(list);
  for (const Case& c : cases) EXPECT_EQ(index.Find(c.query, 3), c.medium) << c.query;
}

// Drawing lists carry sizes, of 2 GiB and more too; sub-folders have none.
TEST(SizedFolderListIndex, LowestMediumWithItsSize) {
  const SizedFolderListIndex index(
      "<2*ROAD01\\D0PL001Z.P21*120><1*road01\\d0pl001z.p21*80><1*ROAD01><1*BIG.P2Z*3000000000>"
      "<3*ONLY3.P21*5><1*NOSIZE.P21*><1*ODD.P21*12x><1*HUGE.P21*123456789012345678901234>"
      "<1*ｚ\\d\xE3" "c*7><1*ｚ\\図.p21*9>");
  EXPECT_EQ(index.Find("Road01\\D0PL001Z.P21", 2).medium, 1);
  EXPECT_EQ(index.Find("Road01\\D0PL001Z.P21", 2).size, 80u);
  EXPECT_EQ(index.Find("BIG.P2Z", 1).size, 3000000000ull);
  EXPECT_EQ(index.Find("ROAD01", 1).medium, 0);  // a folder is no drawing
  EXPECT_EQ(index.Find("ONLY3.P21", 2).medium, 0);
  EXPECT_EQ(index.Find("ONLY3.P21", 3).medium, 3);
  EXPECT_EQ(index.Find("NOSIZE.P21", 1).medium, 1);
  EXPECT_EQ(index.Find("NOSIZE.P21", 1).size, 0u);
  EXPECT_EQ(index.Find("ODD.P21", 1).size, 0u);
  EXPECT_EQ(index.Find("HUGE.P21", 1).size, UINT64_MAX);
  EXPECT_EQ(index.Find("", 1).medium, 0);
  EXPECT_EQ(index.Find("BIG.P2Z*3000000000", 1).medium, 0);
  // A list that is not all ASCII matches as its upper-cased form: a letter a broken sequence
  // runs into there is no name's.
  EXPECT_EQ(index.Find("Ｚ\\図.P21", 1).size, 9u);
  EXPECT_EQ(index.Find("ｚ\\d\xE3" "c", 1).medium, 0);
  EXPECT_EQ(index.Find("Ｚ\\D\xE3" "C", 1).medium, 0);
}

}  // namespace
}  // namespace varnel::runtime
