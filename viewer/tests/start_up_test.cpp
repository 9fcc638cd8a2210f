/*
 * These tests pin what the viewer settles before it shows a medium: the start arguments with the
 * debug mode, the search for the family's management file, and the path helpers beneath that
 * search. The pure functions are driven by tables of cases, while the tests that need files write
 * them into a scratch folder first. Path results are compared as exact strings, so separators and
 * letter case are part of what is fixed here.
 */
#include "viewer/start_up.h"

#include <gtest/gtest.h>

#include "medium_fixture.h"
#include "viewer/medium_paths.h"

namespace varnel::viewer {
namespace {

using namespace testing;

TEST(StartArgumentsTest, RootFamilyAndTheDirectStart) {
  struct Case {
    std::vector<std::string> args;
    std::string debugMode;
    bool refused;
    std::string root;
    std::string family;
  };
  // The refusal hangs on the debug mode as well as on the arguments: an empty list is refused
  // under OFF but accepted under ON and YES. Under ON the given arguments are ignored, so
  // "/media/cd" with "M" still yields no root and family C.
  const std::vector<Case> cases = {
      {{}, "OFF", true, "", ""},
      {{"CHK", "c"}, "OFF", false, "", "C"},
      {{"chk", "C"}, "OFF", false, "", "C"},              // "CHK" in any case: no medium known
      {{"C:\\", "C"}, "OFF", false, "C:", "C"},           // a drive keeps its letter and colon
      {{"D:\\\\", "C"}, "OFF", false, "D:\\", "C"},       // only one trailing separator goes
      {{"/media/cd/", "C"}, "OFF", false, "/media/cd", "C"},
      {{"/", "C"}, "OFF", false, "/", "C"},               // the root stays the root
      {{"/media/cd", "e"}, "OFF", false, "/media/cd", "E"},
      {{"/media/cd"}, "OFF", false, "/media/cd", ""},     // a missing argument reads as empty
      {{}, "ON", false, "", "C"},                         // debugging: no medium, family C
      {{"/media/cd", "M"}, "ON", false, "", "C"},
      {{}, "YES", false, "", ""},                         // neither OFF nor ON: nothing known
  };
  for (const Case& c : cases) {
    const StartArguments start = ReadStartArguments(c.args, c.debugMode);
    // The empty list gets a label of its own, because args[0] may not be read on an empty vector.
    const std::string label = (c.args.empty() ? std::string("(none)") : c.args[0]) + " / " + c.debugMode;
    EXPECT_EQ(start.refused, c.refused) << label;
    EXPECT_EQ(start.rootPath, c.root) << label;
    EXPECT_EQ(start.family, c.family) << label;
  }
}

// The order matters: the folder must still be empty at the first check, which fixes OFF as the
// answer without a settings file.
TEST(StartArgumentsTest, DebugModeComesFromTheViewersOwnSettings) {
  ScratchDir folder;
  EXPECT_EQ(ReadDebugMode(folder.path()), "OFF");
  WriteBytes(folder / "Kankyo.ini", "[DEBUGMODE]\r\nDEBUGMODE=ON\r\n");
  EXPECT_EQ(ReadDebugMode(folder.path()), "ON");
}

TEST(ExistsIndexTest, FindsTheFamilysManagementFile) {
  struct Case {
    const char* label;
    std::vector<std::string> files;
    std::string family;
    bool found;
    std::string index;  // relative to the folder
    std::string names;
  };
  // The names text gives both file names of the family even when one was found, since the message
  // for a missing index is built from it. The found path carries the family's own spelling:
  // index_c.xml on the medium still gives INDEX_C.XML.
  const std::vector<Case> cases = {
      {"construction", {"INDEX_C.XML"}, "C", true, "INDEX_C.XML", "INDEX_C.XML or INDEX_D.XML"},
      {"design", {"INDEX_D.XML"}, "C", true, "INDEX_D.XML", "INDEX_C.XML or INDEX_D.XML"},
      {"both: the second one", {"INDEX_C.XML", "INDEX_D.XML"}, "C", true, "INDEX_D.XML", "INDEX_C.XML or INDEX_D.XML"},
      {"lower-case name on the medium", {"index_c.xml"}, "C", true, "INDEX_C.XML", "INDEX_C.XML or INDEX_D.XML"},
      {"electrical", {"INDEX_EC.XML"}, "E", true, "INDEX_EC.XML", "INDEX_EC.XML or INDEX_ED.XML"},
      {"mechanical needs its own", {"INDEX_C.XML"}, "M", false, "", "INDEX_MC.XML or INDEX_MD.XML"},
      {"nothing", {}, "C", false, "", "INDEX_C.XML or INDEX_D.XML"},
      {"unknown family", {"INDEX_C.XML"}, "X", false, "", ""},
  };
  for (const Case& c : cases) {
    // Each case gets a folder of its own; a shared one would keep the INDEX_D.XML of an earlier
    // case and change the later answers.
    ScratchDir medium;
    for (const std::string& f : c.files) WriteBytes(medium / f, "<x/>");
    const std::string folder = WithTrailingSeparator(Text(medium.path()));
    const IndexLookup lookup = ExistsIndex(folder, c.family);
    EXPECT_EQ(lookup.found, c.found) << c.label;
    // When nothing is found the path must be wholly empty, not the bare folder.
    EXPECT_EQ(lookup.indexFilePath, c.index.empty() ? "" : folder + c.index) << c.label;
    EXPECT_EQ(lookup.names, c.names) << c.label;
  }
  // With no names tried the message starts with its tail.
  EXPECT_EQ(NoIndexMessage(ExistsIndex("/nowhere/", "X")),
            "がありません。\n\r正しい電子成果品の媒体がドライブに挿入されているか、確認してください。");
}

// JoinPath turns the backslashes of the tables into slashes, so "PLAN\ORG" below "/m" becomes
// "/m/PLAN/ORG", and a part that is only a separator adds nothing. ExtensionOf looks at the last
// name alone: the dot in the folder A.B does not count.
TEST(MediumPathsTest, JoinsAndSeparators) {
  EXPECT_EQ(JoinPath("/m", "PLAN\\ORG"), "/m/PLAN/ORG");
  EXPECT_EQ(JoinPath("/", "INDEX_C.XML"), "/INDEX_C.XML");  // no double separator after a bare root
  EXPECT_EQ(JoinPath("/m", "\\"), "/m");
  EXPECT_EQ(WithTrailingSeparator("/"), "/");
  EXPECT_EQ(StripOneTrailingSeparator("/m//"), "/m/");
  EXPECT_EQ(ExtensionOf("/m/A.B/FILE"), "");
  EXPECT_EQ(ExtensionOf("/m/PLAN/PLAN.XML"), ".XML");
  EXPECT_TRUE(IsNetworkPath("\\\\server\\share"));
  EXPECT_TRUE(IsNetworkPath("//server/share"));
  EXPECT_FALSE(IsNetworkPath("/media/cd"));
}

TEST(MediumPathsTest, FindsWithoutRegardToCaseAndStaysOnTheMedium) {
  ScratchDir medium;
  WriteBytes(medium / "plan/org/pla01_01.pdf", "x");
  WriteBytes(medium / "outside.txt", "x");
  // The root is the sub-folder plan, so outside.txt really exists but one level above it. A
  // refusal therefore shows the limit at the root, not merely a missing file.
  const std::string root = Text(medium / "plan");
  const MediumFiles files(root);
  EXPECT_EQ(files.Find(root + "/ORG/PLA01_01.PDF"), medium / "plan/org/pla01_01.pdf");
  EXPECT_TRUE(files.IsFolder(root + "\\ORG"));
  // The folder X does not exist; the ".." cancels it in the path before the disk is asked.
  EXPECT_TRUE(files.IsFile(root + "/ORG/X/../PLA01_01.PDF"));
  EXPECT_FALSE(files.Exists(root + "/../outside.txt"));  // above the root
  EXPECT_FALSE(files.Exists(root + "/ORG/MISSING.PDF"));
}

// After a name that is missing, the folder's names are answered from its listing: in any case,
// the name as spelled before another of the same letters, and a missing one stays missing.
TEST(MediumPathsTest, NamesAfterAMissingOneAreFoundAsBefore) {
  ScratchDir medium;
  // Twin.pdf and TWIN.PDF are two files only where the file system tells case apart, which this
  // test needs.
  for (const char* file : {"org/rep01.pdf", "org/Twin.pdf", "org/TWIN.PDF", "org/sub/x.pdf"}) WriteBytes(medium / file, "x");
  const std::string root = Text(medium.path());
  const MediumFiles files(root);
  struct Case {
    const char* rel;
    const char* found;  // below the medium; empty: not found
  };
  // The order of the rows counts, as one MediumFiles object answers them all: the missing name
  // comes first, so the later rows run after a miss in the same folder. For twin.pdf neither
  // spelling fits exactly, and TWIN.PDF is the one expected.
  const std::vector<Case> cases = {
      {"ORG/MISSING.PDF", ""},          {"ORG/REP01.PDF", "org/rep01.pdf"}, {"ORG/rep01.pdf", "org/rep01.pdf"},
      {"ORG/TWIN.PDF", "org/TWIN.PDF"}, {"ORG/Twin.pdf", "org/Twin.pdf"},   {"ORG/twin.pdf", "org/TWIN.PDF"},
      {"ORG/SUB/X.PDF", "org/sub/x.pdf"}, {"ORG/REP02.PDF", ""},          {"MISSING.PDF", ""},
      {"Org", "org"},
  };
  for (const Case& c : cases) {
    const std::optional<fs::path> found = files.Find(JoinPath(root, c.rel));
    if (*c.found == '\0') {
      EXPECT_FALSE(found.has_value()) << c.rel;
    } else {
      // Comparing the optional itself lets a name that was not found fail the check, without
      // reading an empty optional.
      EXPECT_EQ(found, medium / c.found) << c.rel;
    }
  }
}

}  // namespace
}  // namespace varnel::viewer
