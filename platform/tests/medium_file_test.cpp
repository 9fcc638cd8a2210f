#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "helpers/scratch.h"
#include "platform/listing_cache.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/xml.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// A medium folder with every kind of entry a hostile medium may hold, and a file outside it.
class MediumFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(medium_ / "REPORT" / "REP.PDF", "%PDF-1.4");
    WriteBytes(dir_ / "outside" / "SECRET.XML", "<工事名称>外</工事名称>");
    fs::create_symlink(medium_ / "REPORT" / "REP.PDF", medium_ / "REPORT" / "INSIDE.PDF");
    fs::create_symlink("../../outside/SECRET.XML", medium_ / "REPORT" / "RELATIVE.PDF");
    fs::create_symlink(dir_ / "outside" / "SECRET.XML", medium_ / "INDEX_C.XML");
    fs::create_symlink(medium_ / "NOWHERE.PDF", medium_ / "DANGLING.PDF");
    fs::create_symlink(dir_ / "outside", medium_ / "OUTDIR");
    fs::create_symlink(medium_ / "REPORT", medium_ / "INDIR");
    ASSERT_EQ(::mkfifo((medium_ / "PIPE.XML").c_str(), 0600), 0);
  }

  ScratchDir dir_;
  fs::path medium_ = dir_ / "medium";
};

TEST_F(MediumFileTest, OnlyRegularFilesInsideTheMediumAreReadable) {
  struct Case {
    const char* rel;
    MediumFileKind kind;
  };
  const Case cases[] = {
      {"REPORT\\REP.PDF", MediumFileKind::Regular},     {"report\\rep.pdf", MediumFileKind::Regular},
      {"REPORT\\INSIDE.PDF", MediumFileKind::Regular},  {"REPORT\\RELATIVE.PDF", MediumFileKind::Outside},
      {"INDEX_C.XML", MediumFileKind::Outside},         {"DANGLING.PDF", MediumFileKind::Absent},
      {"OUTDIR", MediumFileKind::Outside},              {"INDIR", MediumFileKind::NotRegular},
      {"REPORT", MediumFileKind::NotRegular},           {"PIPE.XML", MediumFileKind::NotRegular},
      {"MISSING.PDF", MediumFileKind::Absent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    const MediumFile file = FindMediumFile(medium_, c.rel);
    EXPECT_EQ(file.kind, c.kind);
    // Reading and copying never block and never leave a copy of what they refused.
    const fs::path copy = dir_ / "copy";
    EXPECT_EQ(ReadMediumFile(medium_, file.path).has_value(), file.ok());
    EXPECT_EQ(CopyMediumFile(medium_, file.path, copy), file.ok());
    EXPECT_EQ(fs::exists(copy), file.ok());
    if (file.ok()) {
      EXPECT_EQ(file.size, 8u);
      EXPECT_EQ(ReadBytes(copy), "%PDF-1.4");
      EXPECT_EQ(file.path, fs::canonical(medium_ / "REPORT" / "REP.PDF"));
    }
  }
  // A link inside the medium reached through a root that is itself given by a link.
  fs::create_symlink(medium_, dir_ / "medium-link");
  EXPECT_TRUE(FindMediumFile(dir_ / "medium-link", "REPORT\\INSIDE.PDF").ok());
}

TEST_F(MediumFileTest, TheHeldListingAnswersAsTheFileSystemDoes) {
  fs::create_symlink(medium_, dir_ / "medium-link");
  WriteBytes(medium_ / "REPORT" / "rep.pdf", "%PDF-1.7 other");
  fs::create_directories(medium_ / "EMPTY");
  const char* rels[] = {"REPORT\\REP.PDF",  "report\\rep.pdf", "REPORT\\rep.pdf", "Report\\Rep.pdf",
                        "REPORT\\INSIDE.PDF", "REPORT\\RELATIVE.PDF", "INDEX_C.XML", "DANGLING.PDF",
                        "OUTDIR",           "INDIR\\REP.PDF",  "REPORT",           "PIPE.XML",
                        "MISSING.PDF",      "MISSING\\REP.PDF", "REPORT\\REP.PDF\\X", "EMPTY",
                        "EMPTY\\X.PDF",     ".\\REPORT\\REP.PDF", "REPORT\\..\\REPORT\\REP.PDF", ""};
  for (const fs::path& root : {medium_, dir_ / "medium-link", fs::path(medium_.string() + "/")}) {
    ListingCache listing;
    listing.Hold();
    for (const char* rel : rels) {
      SCOPED_TRACE(root.string() + " " + rel);
      const MediumFile direct = FindMediumFile(root, rel);
      const MediumFile listed = FindMediumFile(root, rel, &listing);
      EXPECT_EQ(listed.kind, direct.kind);
      EXPECT_EQ(listed.path.native(), direct.path.native());
      EXPECT_EQ(listed.size, direct.size);
      const auto found = FindPathNoCase(root, rel);
      EXPECT_EQ(FindPathNoCase(root, rel, &listing), found);
      if (found) {
        const MediumFile inspected = InspectMediumFile(root, *found);
        const MediumFile resolvedOnce = InspectMediumFile(root, *found, &listing);
        EXPECT_EQ(resolvedOnce.kind, inspected.kind);
        EXPECT_EQ(resolvedOnce.path.native(), inspected.path.native());
      }
    }
  }
}

// Within one hold of the listing the medium's root is resolved once: a medium given by a link
// stays the medium it led to when the lookups began, until the listing is held afresh.
TEST_F(MediumFileTest, TheRootIsResolvedOnceAHold) {
  WriteBytes(dir_ / "other" / "REPORT" / "REP.PDF", "%PDF-1.5");
  const fs::path link = dir_ / "drive";
  fs::create_symlink(medium_, link);
  ListingCache listing;
  listing.Hold();
  const fs::path first = fs::canonical(medium_ / "REPORT" / "REP.PDF");
  EXPECT_EQ(FindMediumFile(link, "report\\rep.pdf", &listing).path, first);
  fs::remove(link);
  fs::create_symlink(dir_ / "other", link);
  EXPECT_EQ(InspectMediumFile(link, link / "REPORT" / "REP.PDF", &listing).path, first);
  listing.Hold();
  EXPECT_EQ(InspectMediumFile(link, link / "REPORT" / "REP.PDF", &listing).path,
            fs::canonical(dir_ / "other" / "REPORT" / "REP.PDF"));
}

TEST_F(MediumFileTest, AnXmlFileIsStreamedForItsDoctype) {
  WriteBytes(medium_ / "A.XML",
             "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE a SYSTEM \"A01.DTD\">\n<a>" +
                 std::string(300'000, 'x') + "</a>\n");
  MediumFileReader good(medium_, medium_ / "A.XML");
  ASSERT_TRUE(good.IsOpen());
  const XmlStreamResult scanned = StreamXmlFile(good, medium_ / "A.XML");
  EXPECT_TRUE(scanned.wellFormed) << scanned.errorText;
  EXPECT_EQ(scanned.systemId, "A01.DTD");

  // Past the parser's limits (a text over 10 MB, nesting past 256): over the limit, not merely broken.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  WriteBytes(medium_ / "DEEP.XML", "<?xml version=\"1.0\"?>\n" + deep);
  WriteBytes(medium_ / "BIG.XML", "<?xml version=\"1.0\"?>\n<a>" + std::string(11'000'000, 'x') + "</a>");
  WriteBytes(medium_ / "BROKEN.XML", "<?xml version=\"1.0\"?>\n<a><b></a>");
  for (const auto& [name, overLimit] : {std::pair{"DEEP.XML", true}, {"BIG.XML", true}, {"BROKEN.XML", false}}) {
    SCOPED_TRACE(name);
    MediumFileReader reader(medium_, medium_ / name);
    const XmlStreamResult result = StreamXmlFile(reader, medium_ / name);
    EXPECT_FALSE(result.wellFormed);
    EXPECT_EQ(result.overLimit, overLimit) << result.errorText;
    EXPECT_FALSE(result.errorText.empty());
  }

  MediumFileReader pipe(medium_, medium_ / "PIPE.XML");
  EXPECT_FALSE(pipe.IsOpen());
  EXPECT_EQ(pipe.kind(), MediumFileKind::NotRegular);
}

// What a folder's count of files holds: regular files and links to one inside the medium;
// the pipe, the dangling link, the links out and the links to folders are no files.
TEST_F(MediumFileTest, OnlyFilesAreCounted) {
  WriteBytes(medium_ / "REPORT" / "ORG" / "A.DOC", "doc");
  EXPECT_EQ(CountFilesBelow(medium_, nullptr, medium_), 3);  // REP.PDF, INSIDE.PDF, ORG/A.DOC
  EXPECT_EQ(CountFilesBelow(medium_ / "REPORT", nullptr, medium_), 3);
  // Without a root the folder is the medium: a link leading out of it is not counted.
  fs::create_symlink(medium_ / "REPORT" / "REP.PDF", medium_ / "REPORT" / "ORG" / "UP.PDF");
  EXPECT_EQ(CountFilesBelow(medium_ / "REPORT" / "ORG"), 1);
  EXPECT_EQ(CountFilesBelow(medium_ / "REPORT" / "ORG", nullptr, medium_), 2);
  ListingCache listing;
  listing.Hold();
  EXPECT_EQ(CountFilesBelow(medium_, &listing, medium_), 4);
}

}  // namespace
}  // namespace varnel::platform
