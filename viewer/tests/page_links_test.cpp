// The links of a page held as one text: every path read back as it was added, in its order,
// and found again only as spelled, before the set is indexed and after, below the medium's root
// or beside it.
#include "viewer/page_links.h"

#include <gtest/gtest.h>

namespace varnel::viewer {
namespace {

TEST(PageLinksTest, PathsReadBackAndFoundAsSpelled) {
  struct Case {
    const char* label;
    std::string root;
    std::vector<std::string> added;
    std::vector<std::string> found;
    std::vector<std::string> notFound;
  };
  const std::vector<Case> cases = {
      {"below the root", "/m/",
       {"/m/PHOTO/PIC/P2.JPG", "/m/PHOTO/PIC/P1.JPG", "/m/PHOTO/PIC/P2.JPG"},
       {"/m/PHOTO/PIC/P1.JPG", "/m/PHOTO/PIC/P2.JPG"},
       {"/m/PHOTO/PIC/p1.jpg", "PHOTO/PIC/P1.JPG", "/m/PHOTO/PIC/P1.JPG/", "/m/", "/n/PHOTO/PIC/P1.JPG"}},
      // A path beside the root is held whole, and never taken for the one below it.
      {"beside the root", "/m/",
       {"/m/A.PDF", "/mx/A.PDF", "A.PDF", "/m"},
       {"/m/A.PDF", "/mx/A.PDF", "A.PDF", "/m"},
       {"/m/mx/A.PDF", "/m/m", ""}},
      {"no root", "", {"/m/A.PDF", ""}, {"/m/A.PDF", ""}, {"/m/a.pdf"}},
      {"none", "/m/", {}, {}, {"", "/m/", "/m/A.PDF"}},
  };
  for (const Case& c : cases) {
    for (const bool indexed : {false, true}) {
      PageLinks links(c.root);
      for (const std::string& path : c.added) links.Add(path);
      if (indexed) links.Index();
      EXPECT_EQ(links.Texts(), c.added) << c.label;
      EXPECT_EQ(links.Count(), c.added.size()) << c.label;
      EXPECT_EQ(links.Empty(), c.added.empty()) << c.label;
      for (const std::string& path : c.found) EXPECT_TRUE(links.Contains(path)) << c.label << ": " << path << indexed;
      for (const std::string& path : c.notFound) EXPECT_FALSE(links.Contains(path)) << c.label << ": " << path << indexed;
    }
  }
}

// Those added after the index are found as well.
TEST(PageLinksTest, PathsAddedAfterTheIndexAreFound) {
  PageLinks links("/m/");
  links.Add("/m/B.PDF");
  links.Index();
  links.Add("/m/A.PDF");
  links.Add("/x/C.PDF");
  for (const char* path : {"/m/A.PDF", "/m/B.PDF", "/x/C.PDF"}) EXPECT_TRUE(links.Contains(path)) << path;
  EXPECT_FALSE(links.Contains("/m/C.PDF"));
}

}  // namespace
}  // namespace varnel::viewer
