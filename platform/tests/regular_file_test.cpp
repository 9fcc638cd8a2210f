#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "helpers/scratch.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// The names in dir besides those given: what a write left behind.
std::vector<std::string> OtherNames(const fs::path& dir, const std::vector<std::string>& known) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
  }
  return others;
}

// What stands at the path decides: a file is created or replaced, a link or hard link in its
// place is replaced and what it leads to kept; anything else is refused at once (a pipe
// without a reader would block an ordinary open for ever) and left as it was.
TEST(RegularFileTest, OnlyRegularFilesAreWrittenAndLinksAreReplaced) {
  ScratchDir dir;
  WriteBytes(dir / "old.csv", "an earlier report, longer than the new one");
  WriteBytes(dir / "target.csv", "linked");
  WriteBytes(dir / "hard-target.csv", "hard linked");
  fs::create_symlink(dir / "target.csv", dir / "link.csv");
  fs::create_hard_link(dir / "hard-target.csv", dir / "hard.csv");
  fs::create_symlink(dir / "nowhere.csv", dir / "dangling.csv");
  fs::create_directories(dir / "folder.csv");
  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
  struct Case {
    const char* name;
    RegularFileWrite result;
    const char* written;  // the content at the path afterwards; nullptr: none read
  } cases[] = {
      {"new.csv", RegularFileWrite::Written, "report"},
      {"old.csv", RegularFileWrite::Written, "report"},
      {"link.csv", RegularFileWrite::Written, "report"},
      {"hard.csv", RegularFileWrite::Written, "report"},
      {"dangling.csv", RegularFileWrite::Written, "report"},
      {"folder.csv", RegularFileWrite::NotRegular, nullptr},
      {"pipe.csv", RegularFileWrite::NotRegular, nullptr},
      {"no-folder/report.csv", RegularFileWrite::CannotOpen, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteRegularFile(dir / c.name, "report"), c.result);
    if (c.written) {
      EXPECT_EQ(ReadBytes(dir / c.name), c.written);
      EXPECT_FALSE(fs::is_symlink(dir / c.name));
    }
  }
  EXPECT_EQ(ReadBytes(dir / "target.csv"), "linked");
  EXPECT_EQ(ReadBytes(dir / "hard-target.csv"), "hard linked");
  EXPECT_FALSE(fs::exists(dir / "nowhere.csv"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.csv"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.csv"));
  EXPECT_TRUE(OtherNames(dir.path(), {"old.csv", "target.csv", "hard-target.csv", "link.csv", "hard.csv", "dangling.csv",
                                      "folder.csv", "pipe.csv", "new.csv"})
                  .empty());
}

// A write the disk cannot take whole leaves nothing at the final name (an earlier file
// stays as it was) and no part file beside it, synced or not.
TEST(RegularFileTest, CutWriteLeavesNoFile) {
  for (const Lasting lasting : {Lasting::SurvivesCrash, Lasting::ForThisRun}) {
    SCOPED_TRACE(lasting == Lasting::SurvivesCrash ? "synced" : "for this run");
    ScratchDir dir;
    WriteBytes(dir / "kept.csv", "earlier");
    const std::string big(256 * 1024, 'x');
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const RegularFileWrite fresh = WriteRegularFile(dir / "new.csv", big, lasting);
    const RegularFileWrite over = WriteRegularFile(dir / "kept.csv", big, lasting);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(fresh, RegularFileWrite::WriteFailed);
    EXPECT_EQ(over, RegularFileWrite::WriteFailed);
    EXPECT_FALSE(fs::exists(dir / "new.csv"));
    EXPECT_EQ(ReadBytes(dir / "kept.csv"), "earlier");
    EXPECT_TRUE(OtherNames(dir.path(), {"kept.csv"}).empty());
    // What fits is written whole under its name.
    EXPECT_EQ(WriteRegularFile(dir / "kept.csv", "report", lasting), RegularFileWrite::Written);
    EXPECT_EQ(ReadBytes(dir / "kept.csv"), "report");
  }
}

// A folder held open is written where it was judged: moved below another folder, it is
// known to lie there, and what is written goes into it, not to the path it was opened by.
TEST(RegularFileTest, OutputFolderWritesWhereItWasOpened) {
  ScratchDir dir;
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "medium" / "PLAN");
  WriteBytes(dir / "medium" / "PLAN" / "PLAN.XML", "plan");
  const auto out = OutputFolder::Open(dir / "out");
  ASSERT_NE(out, nullptr);
  const std::vector<FileIdentity> medium = {*IdentityOf(dir / "medium")};
  EXPECT_FALSE(out->LiesIn(medium));
  // The folder becomes a link into the medium: the held folder is the one judged.
  fs::rename(dir / "out", dir / "moved");
  fs::create_directory_symlink(dir / "medium" / "PLAN", dir / "out");
  EXPECT_FALSE(out->LiesIn(medium));
  EXPECT_EQ(out->Replace("PLAN.XML", "report"), RegularFileWrite::Written);
  EXPECT_EQ(ReadBytes(dir / "medium" / "PLAN" / "PLAN.XML"), "plan");
  EXPECT_EQ(ReadBytes(dir / "moved" / "PLAN.XML"), "report");
  // Moved into the medium, it lies in it.
  fs::rename(dir / "moved", dir / "medium" / "PLAN" / "moved");
  EXPECT_TRUE(out->LiesIn(medium));
  EXPECT_TRUE(out->LiesIn({*IdentityOf(dir / "medium" / "PLAN" / "moved")}));
  // Removal takes a file or a link, never a folder nor what a link leads to.
  fs::create_symlink(dir / "medium" / "PLAN" / "PLAN.XML", dir / "medium" / "PLAN" / "moved" / "link");
  EXPECT_EQ(out->KindOf("link"), EntryKind::Link);
  EXPECT_TRUE(out->Remove("link"));
  EXPECT_TRUE(out->Remove("PLAN.XML"));
  EXPECT_EQ(out->KindOf("PLAN.XML"), EntryKind::Absent);
  EXPECT_EQ(ReadBytes(dir / "medium" / "PLAN" / "PLAN.XML"), "plan");
}

}  // namespace
}  // namespace varnel::platform
