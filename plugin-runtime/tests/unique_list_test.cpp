#include "runtime/unique_list.h"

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

}  // namespace
}  // namespace varnel::runtime
