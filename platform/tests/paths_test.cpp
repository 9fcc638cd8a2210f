/*
 * Tests how paths in Windows form map onto a case-sensitive disk, and how far lookups, new files
 * and removals may reach from a root. The spelling tests compare paths without touching the disk,
 * while the PathTree tests run lookup, listing, cache and name checks over one small tree rebuilt
 * for each test. That tree holds names differing only in case and links into a second folder, so a
 * link can be told from what it leads to. Removal destroys its input and therefore builds its own
 * tree for every case.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/listing_cache.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::WriteBytes;

TEST(Paths, WindowsFormConversions) {
  struct Case {
    const char* windows;
    const char* native;
  };
  const std::vector<Case> cases = {
      {"REPORT\\REPORT.XML", "REPORT/REPORT.XML"},
      {"CD\\DRAWING\\図面.P21", "CD/DRAWING/図面.P21"},
      {"INDEX_C.XML", "INDEX_C.XML"},
      {"", ""},
  };
  // Each row is checked in both directions, so the two conversions must undo each other, including
  // for the empty path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windows);
    EXPECT_EQ(FromWindowsPath(c.windows), fs::path(c.native));
    EXPECT_EQ(ToWindowsPath(fs::path(c.native)), c.windows);
  }
  EXPECT_EQ(JoinWindowsPath("/m", "REPORT\\A.XML"), fs::path("/m/REPORT/A.XML"));
  EXPECT_EQ(JoinWindowsPath("/m", "\\REPORT\\A.XML"), fs::path("/m/REPORT/A.XML"));  // never replaces the root
  // Plain operator/ would give "/m/" here, which does not compare equal to "/m" because the
  // trailing separator counts as an empty last element.
  EXPECT_EQ(JoinWindowsPath("/m", ""), fs::path("/m"));
}

// A part joined to a root is spelled as operator/ spells it, separators and dots as written.
TEST(Paths, JoinedPathsAreSpelledAsTheOperatorSpellsThem) {
  const struct {
    const char* root;
    const char* rel;
  } cases[] = {{"/m", "REPORT\\A.XML"}, {"/m/", "REPORT\\A.XML"}, {"m", "A.XML"},       {"", "REPORT\\A.XML"},
               {"/", "A.XML"},            {"/m/.", "A"},                {"/m/..", "A\\B"}, {"/m", "A\\\\B\\"},
               {"/m", "./A/../B"},        {"/m//", "A"},                {"/m", "\\\\A"},  {"/m", "\xe5\xa0\xb1\\A"}};
  // Leading separators are cut before the expected path is built, because operator/ drops its left
  // side when the right side is absolute. For root "/m" and part "\\\\A" in the table, rel becomes
  // "A" and the result must be "/m/A".
  for (const auto& c : cases) {
    std::string rel = c.rel;
    while (!rel.empty() && (rel.front() == '\\' || rel.front() == '/')) rel.erase(0, 1);
    const fs::path expected = fs::path(c.root) / FromWindowsPath(rel);
    // The native strings are compared because path equality works element by element: "/m//A" and
    // "/m/A" are equal as paths, and a difference in spelling would go unnoticed.
    EXPECT_EQ(JoinWindowsPath(c.root, c.rel).native(), expected.native()) << c.root << " + " << c.rel;
  }
}

// Shared tree for lookup, listing and name tests. It needs a file system that tells case apart,
// since DRAWING and drawing, and the two error message files, must exist side by side.
class PathTree : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir / "Report/Report.XML", "r");
    WriteBytes(dir / "DRAWING/D0001.P21", "d");
    WriteBytes(dir / "drawing/d0002.p21", "d");  // differs only in case
    WriteBytes(dir / "CheckFile/ErrMsg.CSV", "e");
    WriteBytes(dir / "CheckFile/errmsg.csv", "e");
    WriteBytes(outside / "secret.txt", "s");
    // Both links lead into the other scratch folder, so a function that follows them leaves the
    // root and is caught.
    fs::create_directory_symlink(outside.path(), dir / "LinkDir");
    fs::create_symlink(outside / "secret.txt", dir / "LinkFile.txt");
  }
  ScratchDir dir, outside;
};

TEST_F(PathTree, FindsPathsWithoutRegardToCase) {
  struct Case {
    const char* rel;
    std::optional<const char*> found;  // relative to the root
  };
  // Each part is settled before the next, with no going back. "Drawing" has no exact match, so the
  // first name in listing order, DRAWING, is taken; it holds only D0001.P21, and D0002.P21 is then
  // not found although drawing has it. Likewise "ERRMSG.Csv" gives ErrMsg.CSV, because "E" sorts
  // before "e" when the upper-cased names tie.
  const std::vector<Case> cases = {
      {"REPORT\\REPORT.XML", "Report/Report.XML"},
      {"report/report.xml", "Report/Report.XML"},
      {"Report\\.\\Report.XML", "Report/Report.XML"},
      {"drawing\\D0002.P21", "drawing/d0002.p21"},   // exact spelling first
      {"Drawing\\D0001.P21", "DRAWING/D0001.P21"},   // else the first in listing order
      {"Drawing\\D0002.P21", std::nullopt},          // which is DRAWING, not drawing
      {"CHECKFILE\\errmsg.csv", "CheckFile/errmsg.csv"},
      {"CHECKFILE\\ERRMSG.Csv", "CheckFile/ErrMsg.CSV"},
      {"LINKFILE.TXT", "LinkFile.txt"},               // a link itself is found
      {"LinkDir\\secret.txt", std::nullopt},          // but not entered
      {"Report\\..\\DRAWING", std::nullopt},
      {"..\\secret.txt", std::nullopt},
      {"REPORT\\MISSING.XML", std::nullopt},
      {"Report\\Report.XML\\x", std::nullopt},
      {"report\\report.xml\\x", std::nullopt},      // a file found by listing leads nowhere
      {"linkdir\\secret.txt", std::nullopt},        // nor a link found by listing
      {"linkdir", "LinkDir"},
      {".", "."},
      {"", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    std::optional<fs::path> got = FindPathNoCase(dir.path(), c.rel);
    if (!c.found) {
      // The streamed *got is evaluated only when the expectation fails, which is exactly when a
      // value is present.
      EXPECT_FALSE(got.has_value()) << *got;
    } else {
      ASSERT_TRUE(got.has_value());
      // lexically_relative works on the text alone, so a found link is compared under its own
      // name, not its target's. The root relative to itself is ".", which is what the "" and "."
      // cases expect.
      EXPECT_EQ(got->lexically_relative(dir.path()), fs::path(*c.found));
    }
  }
  // A root that does not exist gives no result.
  EXPECT_FALSE(FindPathNoCase(dir / "absent", "x").has_value());
}

TEST_F(PathTree, ListsInUpperCasedOrderWithoutFollowingLinks) {
  // The files are made out of order and hold five bytes each; the size check further down relies
  // on that length.
  for (const char* name : {"b", "_a", "B2", "a", "A"}) WriteBytes(dir / "order" / name, std::string("12345"));
  std::vector<std::string> names;
  for (const DirEntry& e : ListDirectory(dir / "order")) names.push_back(e.name);
  // "_" sorts after the letters once they are upper case; ties go by the name itself.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b", "B2", "_a"}));

  // The link's target never exists, so a listing that needed the target would fail on it or drop
  // it. The folder "order" made above also shows up in this second listing.
  fs::create_symlink(dir / "nowhere", dir / "Dangling");
  std::vector<DirEntry> top = ListDirectory(dir.path());
  std::vector<std::string> topNames;
  for (const DirEntry& e : top) topNames.push_back(e.name);
  EXPECT_EQ(topNames, (std::vector<std::string>{"CheckFile", "Dangling", "DRAWING", "drawing", "LinkDir",
                                                "LinkFile.txt", "order", "Report"}));
  // An unknown name yields a default entry, so a lookup that misses does not read past the list.
  auto entry = [&](const std::string& name) {
    for (const DirEntry& e : top)
      if (e.name == name) return e;
    return DirEntry{};
  };
  EXPECT_TRUE(entry("Report").isDirectory);
  EXPECT_FALSE(entry("Report").isSymlink);
  EXPECT_TRUE(entry("LinkDir").isSymlink);
  EXPECT_FALSE(entry("LinkDir").isDirectory);
  EXPECT_TRUE(entry("Dangling").isSymlink);
  EXPECT_EQ(entry("LinkFile.txt").size, 0u);  // the target's size is not taken
  EXPECT_EQ(ListDirectory(dir / "order")[0].size, 5u);
  EXPECT_TRUE(ListDirectory(dir / "absent").empty());

  // Types alone: the same entries and kinds, no sizes.
  const std::vector<DirEntry> typesOnly = ListDirectory(dir.path(), DirFields::TypesOnly);
  // This must be an ASSERT: the loop indexes both lists with one counter, and a shorter typesOnly
  // would be read out of range.
  ASSERT_EQ(typesOnly.size(), top.size());
  for (std::size_t i = 0; i < top.size(); ++i) {
    SCOPED_TRACE(top[i].name);
    EXPECT_EQ(typesOnly[i].name, top[i].name);
    EXPECT_EQ(typesOnly[i].isDirectory, top[i].isDirectory);
    EXPECT_EQ(typesOnly[i].isSymlink, top[i].isSymlink);
    EXPECT_EQ(typesOnly[i].isRegular, top[i].isRegular);
    EXPECT_EQ(typesOnly[i].size, 0u);
  }
}

// A folder first listed for its types gets its sizes when a later walk asks for them.
TEST_F(PathTree, ListingCacheAddsSizesWhenAskedFor) {
  WriteBytes(dir / "sized" / "five.txt", std::string("12345"));
  fs::create_directories(dir / "sized" / "sub");
  ListingCache listing;
  // Hold comes before the first listing, because the test keeps references from one Entries call
  // and compares them after the next.
  listing.Hold();
  // Index 0 is five.txt and index 1 is sub, as FIVE.TXT sorts before SUB. The file has five bytes,
  // so a size of 0 shows that sizes were not read yet.
  const std::vector<DirEntry>& types = listing.Entries(dir / "sized", DirFields::TypesOnly);
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].size, 0u);
  EXPECT_FALSE(listing.HasSizes(dir / "sized"));
  // Asking without TypesOnly fills in the sizes. The added trailing slash also checks that this
  // spelling leads to the listing already held.
  const std::vector<DirEntry>& sized = listing.Entries(dir / "sized/");
  EXPECT_EQ(&sized, &types);  // the same listing, completed
  EXPECT_EQ(sized[0].name, "five.txt");
  EXPECT_EQ(sized[0].size, 5u);
  EXPECT_TRUE(sized[1].isDirectory);
  EXPECT_TRUE(listing.HasSizes(dir / "sized"));
}

// Every spelling of one folder reads its one listing, whether or not it is written normally.
TEST_F(PathTree, ListingCacheKeepsOneListingPerFolder) {
  WriteBytes(dir / "one" / "a.txt", std::string("a"));
  fs::create_directories(dir / ".dot");
  ListingCache listing;
  listing.Hold();
  // Addresses are compared rather than contents, since two separate listings of one folder would
  // have equal entries and hide a second read.
  const std::vector<DirEntry>* first = &listing.Entries(dir / "one", DirFields::TypesOnly);
  // Folder x does not exist, so "x/../one" can only be matched by reducing the path as text;
  // asking the disk would fail at x.
  for (const fs::path& spelling : {dir / "one/", dir / "./one", dir / "one//", dir / "one/.", dir / "x/../one",
                                   dir / ".dot/../one", dir / "one/./"}) {
    EXPECT_EQ(&listing.Entries(spelling, DirFields::TypesOnly), first) << spelling;
  }
  // A name that begins with a dot is a folder of its own.
  EXPECT_NE(&listing.Entries(dir / ".dot", DirFields::TypesOnly), first);
  // "one/.." reduces to the scratch folder itself, so it must not share the listing of "one".
  EXPECT_NE(&listing.Entries(dir / "one/..", DirFields::TypesOnly), first);
}

TEST(Paths, RemoveTreeStaysWithinItsRoot) {
  struct Case {
    const char* label;
    std::function<fs::path(const fs::path& root, const fs::path& outside)> path;
    bool ok;
    std::vector<const char*> gone;  // below the root
    std::vector<const char*> kept;  // below the root
  };
  // A missing path inside the root counts as success, since nothing is left to remove. Dot-dot is
  // refused even in an absolute path that starts with the root: root/work/a/../../../outside
  // climbs from a to work, to root, to base, and ends in outside.
  const std::vector<Case> cases = {
      {"a sub-tree", [](auto& r, auto&) { return r / "work/a"; }, true, {"work/a"}, {"work/link_out", "work/top.txt"}},
      {"a tree holding links to outside", [](auto& r, auto&) { return r / "work"; }, true, {"work"}, {}},
      {"a link is removed, not followed", [](auto& r, auto&) { return r / "work/link_out"; }, true,
       {"work/link_out"}, {"work/a/b/deep.txt"}},
      {"relative to the root", [](auto&, auto&) { return fs::path("work/a/b"); }, true, {"work/a/b"}, {"work/a"}},
      {"the root itself", [](auto& r, auto&) { return r; }, true, {""}, {}},
      {"missing inside", [](auto& r, auto&) { return r / "work/none"; }, true, {}, {"work"}},
      {"through a linked folder", [](auto& r, auto&) { return r / "work/link_out/keep.txt"; }, false, {}, {}},
      {"dot-dot out of the root", [](auto&, auto&) { return fs::path("../outside"); }, false, {}, {}},
      {"dot-dot in an absolute path", [](auto& r, auto&) { return r / "work/a/../../../outside"; }, false, {}, {}},
      {"a path outside", [](auto&, auto& o) { return o; }, false, {}, {}},
      {"a parent of the root", [](auto& r, auto&) { return r.parent_path(); }, false, {}, {}},
      {"a sibling sharing the prefix", [](auto& r, auto&) { return fs::path(r.string() + "x"); }, false, {}, {}},
  };
  // The path does not exist, so a wrong answer would delete nothing. A missing path below an
  // ordinary root gives true in the table; here the root "/" must give false.
  EXPECT_FALSE(RemoveTreeWithin("/", "/no-such-folder-below-the-file-system-root"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir base;
    const fs::path root = base / "root", outside = base / "outside";
    WriteBytes(root / "work/a/b/deep.txt", "x");
    WriteBytes(root / "work/top.txt", "x");
    WriteBytes(outside / "keep.txt", "keep");
    // The folder rootx begins with the same characters as root, so a check by string prefix
    // without a separator would take it as lying inside.
    WriteBytes(base / "rootx/keep.txt", "keep");
    fs::create_directory_symlink(outside, root / "work/link_out");
    fs::create_symlink(outside / "keep.txt", root / "work/link_file");

    EXPECT_EQ(RemoveTreeWithin(root, c.path(root, outside)), c.ok);
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(base / "rootx/keep.txt"));
    // symlink_status looks at the entry itself. Plain exists on a path would follow a link and
    // report on its target, so a dangling link left behind would look removed.
    for (const char* g : c.gone) EXPECT_FALSE(fs::exists(fs::symlink_status(root / g))) << g;
    for (const char* k : c.kept) EXPECT_TRUE(fs::exists(fs::symlink_status(root / k))) << k;
    // Refused cases list nothing in gone or kept, so this checks that the refusal came before
    // anything in the tree was deleted.
    if (!c.ok) {
      EXPECT_TRUE(fs::exists(root / "work/a/b/deep.txt"));
    }
  }
}

TEST(Paths, NamesFromDocumentsStayInTheirFolder) {
  for (const char* name : {"BED0001.XML", "TS001001.PDF", "a.b", "地点1", "S001001A.JPG"}) EXPECT_TRUE(IsPlainName(name)) << name;
  // Both kinds of separator, a drive colon and the empty name are refused. Two dots in a row are
  // refused anywhere, so "x..y" fails while "a.b" passes.
  for (const char* name : {"", ".", "..", "..\\x.xml", "BRG0001\\TS001001.XML", "a/b", "C:x.xml", "BED0001.XML\\..",
                           "x..y"})
    EXPECT_FALSE(IsPlainName(name)) << name;
}

TEST_F(PathTree, PathsFromNamesAreRefusedOutsideTheRoot) {
  struct Case {
    std::vector<std::string_view> names;
    std::optional<const char*> path;  // relative to the root
  };
  // Parts that exist take their spelling from the disk and the rest keep the spelling given:
  // REPORT, NEW.XML becomes Report/NEW.XML. A separator inside one name is refused even when the
  // path it spells exists, as with "Report\\Report.XML".
  const std::vector<Case> cases = {
      {{"Report", "Report.XML"}, "Report/Report.XML"},
      {{"REPORT", "REPORT.XML"}, "Report/Report.XML"},                // as on disk
      {{"REPORT", "NEW.XML"}, "Report/NEW.XML"},                     // a file still to be made
      {{"NEW", "NEWER.XML"}, "NEW/NEWER.XML"},
      {{"Report", "..", "x"}, std::nullopt},
      {{"..\\secret.txt"}, std::nullopt},
      {{"Report\\Report.XML"}, std::nullopt},
      {{"LinkFile.txt"}, std::nullopt},                               // a link that leads outside
      {{"LinkDir", "secret.txt"}, std::nullopt},
      {{}, std::nullopt},                                             // the root itself
  };
  for (const Case& c : cases) {
    std::optional<fs::path> got;
    // A braced list has its length fixed in the source, so each number of names needs its own
    // call. The default branch passes three names; a case with four would silently lose its last.
    switch (c.names.size()) {
      case 0: got = PathFromNames(dir.path(), {}); break;
      case 1: got = PathFromNames(dir.path(), {c.names[0]}); break;
      case 2: got = PathFromNames(dir.path(), {c.names[0], c.names[1]}); break;
      default: got = PathFromNames(dir.path(), {c.names[0], c.names[1], c.names[2]}); break;
    }
    SCOPED_TRACE(c.path.value_or("(refused)"));
    // Stops the test on a mismatch, so *c.path below is read only when the case has a path.
    ASSERT_EQ(got.has_value(), c.path.has_value());
    if (got) {
      EXPECT_EQ(*got, dir / *c.path);
    }
  }
  EXPECT_TRUE(LiesWithin(dir.path(), dir / "Report/Report.XML"));
  // The root does not lie within itself, in line with the refused empty list of names above.
  EXPECT_FALSE(LiesWithin(dir.path(), dir.path()));
  EXPECT_FALSE(LiesWithin(dir.path(), dir / "LinkDir/secret.txt"));
  EXPECT_FALSE(LiesWithin(dir.path(), dir / "Report/../../x"));
}

TEST(Paths, ProgramFolderHoldsTheRunningProgram) {
  fs::path folder = ProgramFolder();
  EXPECT_TRUE(folder.is_absolute());
  // Only the file name of the helper program is used, so the check depends on where the tests run
  // from and not on the path given at build time.
  EXPECT_TRUE(fs::exists(folder / fs::path(ARGV_ECHO_PROGRAM).filename()));  // built beside the tests
}

}  // namespace
}  // namespace varnel::platform
