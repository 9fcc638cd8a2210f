/*
 * Tests the search of a medium for names that a text list reserves. ListReservedNames walks the
 * tree below a root and returns labelled full paths, while TReservedNameChecker loads a list and
 * answers for one name. Both read the list from a file, so a test has to write it first.
 */
#include <gtest/gtest.h>

#include "engine/reserved_names.h"
#include "engine_fixture.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {
namespace {

namespace fs = std::filesystem;

class ReservedNamesTest : public EngineFixture {
 protected:
  std::string Root() const { return media_.string() + "/"; }
};

TEST_F(ReservedNamesTest, FoldersThenFilesWithTheExtensionTakenTwice) {
  // Blanks around an entry and letter case do not count: "con" finds Con, "  PRN " finds prn.pdf.
  WriteText(program_ / "Reserved.txt", "con\r\n  PRN \r\n\r\nNUL\r\n");
  fs::create_directories(media_ / "Con");
  fs::create_directories(media_ / "OTHRS" / "NUL.d");
  WriteText(media_ / "REPORT" / "prn.pdf", "x");
  // Taking off two extensions leads from CON.TXT.XML over CON.TXT to CON, so this file is found.
  WriteText(media_ / "OTHRS" / "CON.TXT.XML", "x");
  WriteText(media_ / "OTHRS" / "CONSOLE.TXT", "x");
  WriteText(media_ / "OTHRS" / "AUX.TXT", "x");  // not on this list
  const auto found = ListReservedNames(media_, program_ / "Reserved.txt");
  EXPECT_EQ(found, (std::vector<std::string>{
                       // Full paths in one form: the root's.
                       "フォルダ: " + Root() + "Con",
                       "フォルダ: " + Root() + "OTHRS/NUL.d",
                       "ファイル: " + Root() + "OTHRS/CON.TXT.XML",
                       "ファイル: " + Root() + "REPORT/prn.pdf",
                   }));
}

TEST_F(ReservedNamesTest, TheRootItselfIsNotTested) {
  // The list names the root's own folder and not A, so a hit could come from the root alone.
  WriteText(program_ / "Reserved.txt", "MEDIA\r\n");
  const fs::path medium = root_ / "MEDIA";
  fs::create_directories(medium / "A");
  EXPECT_TRUE(ListReservedNames(medium, program_ / "Reserved.txt").empty());
}

TEST_F(ReservedNamesTest, MissingListFindsNothing) {
  fs::create_directories(media_ / "CON");
  EXPECT_TRUE(ListReservedNames(media_, program_ / "Reserved.txt").empty());
  // An empty list path counts as a missing list.
  EXPECT_TRUE(ListReservedNames(media_, {}).empty());
}

TEST_F(ReservedNamesTest, ListEncodingFollowsItsMark) {
  const fs::path list = program_ / "list.txt";
  struct Case {
    const char* what;
    // The UTF-16 bytes hold zeros that would end a C string early, so that case gives its length:
    // 2 for the mark, 12 for LPT1 and its line end, 6 for ＣＯＭ.
    std::string bytes;
  } cases[] = {
      {"utf-8", "\xEF\xBB\xBF" "ＣＯＭ\r\nLPT1"},
      {"utf-16le", std::string("\xFF\xFE" "L\0P\0T\0" "1\0\r\0\n\0\x23\xFF\x2F\xFF\x2D\xFF", 20)},
      {"cp932", "\x82\x62\x82\x6E\x82\x6C\r\nLPT1"},  // ＣＯＭ in CP932
  };
  for (const auto& c : cases) {
    WriteBytes(list, c.bytes);
    const TReservedNameChecker checker(list);
    EXPECT_EQ(checker.Count(), 2u) << c.what;
    EXPECT_TRUE(checker.IsReservedName("lpt1.txt")) << c.what;
    EXPECT_TRUE(checker.IsReservedName("ｃｏｍ.pdf")) << c.what;
    EXPECT_FALSE(checker.IsReservedName("LPT1X")) << c.what;
  }
}

TEST_F(ReservedNamesTest, ShippedListHoldsTheDeviceNames) {
  const TReservedNameChecker checker(varnel::DataFolderUnderTest() / "Reserved.txt");
  // Four plain names, COM1 to COM9 and LPT1 to LPT9: 4 + 9 + 9 = 22.
  EXPECT_EQ(checker.Count(), 22u);
  for (const char* name : {"CON", "prn.txt", "Aux", "NUL.d", "COM1", "com9.log", "LPT1", "LPT9"}) {
    EXPECT_TRUE(checker.IsReservedName(name)) << name;
  }
  for (const char* name : {"CONSOLE", "COM10", "LPT0", "NULL"}) EXPECT_FALSE(checker.IsReservedName(name)) << name;
}

}  // namespace
}  // namespace varnel::engine::testing
