/*
 * Pins down the string helpers for paths that may be written with backslashes or slashes. The
 * tests are tables of inputs and expected texts, and no file is touched. The path is printed with
 * a failing row, because the loops stop at no mismatch.
 */
#include "platform/text_parts.h"

#include <gtest/gtest.h>

namespace varnel::platform {
namespace {

TEST(TextParts, ReplaceAllGoesLeftToRightAndNeverLoops) {
  EXPECT_EQ(ReplaceAll("D:\\<>\\INDEX_D.XML", "<>", "12"), "D:\\12\\INDEX_D.XML");
  // Each of the two matches becomes two pairs, so four come out; searching the inserted text again
  // would not end.
  EXPECT_EQ(ReplaceAll("<><>", "<>", "<><>"), "<><><><>");  // the replacement is not searched again
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

// The windows columns split at the backslash only, so "/media/cd/INDEX_C.XML" is all name and no
// folder. The any columns split at either separator. Folder parts keep their trailing separator,
// and a path ending in one has an empty name.
TEST(TextParts, PathParts) {
  const struct {
    const char* path;
    const char* windowsName;
    const char* windowsFolder;
    const char* anyName;
    const char* anyFolder;
  } cases[] = {
      {"PLAN\\PLAN05.DTD", "PLAN05.DTD", "PLAN\\", "PLAN05.DTD", "PLAN\\"},
      {"INDEX_C.XML", "INDEX_C.XML", "", "INDEX_C.XML", ""},
      {"/media/cd/INDEX_C.XML", "/media/cd/INDEX_C.XML", "", "INDEX_C.XML", "/media/cd/"},
      {"PLAN\\", "", "PLAN\\", "", "PLAN\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNamePart(c.path), c.windowsName) << c.path;
    EXPECT_EQ(FolderPart(c.path), c.windowsFolder) << c.path;
    EXPECT_EQ(AnyFileNamePart(c.path), c.anyName) << c.path;
    EXPECT_EQ(AnyFolderPart(c.path), c.anyFolder) << c.path;
  }
  EXPECT_TRUE(EndsWithSeparator("a/"));
  EXPECT_TRUE(EndsWithSeparator("a\\"));
  EXPECT_FALSE(EndsWithSeparator(""));
}

// The extension starts at the last dot of the last path part, so the dot in "A.B\\NOEXT" does not
// count and the new extension is appended there.
TEST(TextParts, Extensions) {
  const struct {
    const char* path;
    const char* extension;
    const char* asSaf;
  } cases[] = {
      {"D0PL001Z.P21", ".P21", "D0PL001Z.SAF"},
      {"ROAD01\\D0PL001Z.p2z", ".p2z", "ROAD01\\D0PL001Z.SAF"},
      {"A.B\\NOEXT", "", "A.B\\NOEXT.SAF"},
      {"TWO.DOTS.TIF", ".TIF", "TWO.DOTS.SAF"},
      {"", "", ".SAF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtensionPart(c.path), c.extension) << c.path;
    EXPECT_EQ(WithExtension(c.path, ".SAF"), c.asSaf) << c.path;
  }
  EXPECT_EQ(WithExtension("P0000001.JPG", ""), "P0000001");
}

// A full path shown to the user reads in one form: the form of the folder it starts from.
TEST(TextParts, FullPathTextTakesTheFolderForm) {
  const struct {
    const char* folder;
    const char* rel;
    const char* full;
  } cases[] = {
      {"E:\\", "DRAWINGS\\Con", "E:\\DRAWINGS\\Con"},
      {"/media/cd/", "DRAWINGS\\Con", "/media/cd/DRAWINGS/Con"},
      {"/media/cd", "OTHRS\\NUL.d", "/media/cd/OTHRS/NUL.d"},
      {"D:\\DISK1", "INDEX_D.XML", "D:\\DISK1\\INDEX_D.XML"},
  };
  // The folder's form decides both the separator added when it has none at its end and the one
  // used inside the relative part.
  for (const auto& c : cases) EXPECT_EQ(FullPathText(c.folder, c.rel), c.full) << c.folder;
}

}  // namespace
}  // namespace varnel::platform
