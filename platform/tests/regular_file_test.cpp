#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "helpers/scratch.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// What stands at the path decides: a file is created or replaced, anything else is refused
// at once (a pipe without a reader would block an ordinary open for ever) and left as it was.
TEST(RegularFileTest, OnlyRegularFilesAreWritten) {
  ScratchDir dir;
  WriteBytes(dir / "old.csv", "an earlier report, longer than the new one");
  WriteBytes(dir / "target.csv", "linked");
  fs::create_symlink(dir / "target.csv", dir / "link.csv");
  fs::create_symlink(dir / "nowhere.csv", dir / "dangling.csv");
  fs::create_directories(dir / "folder.csv");
  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
  struct Case {
    const char* name;
    bool writable;
    RegularFileWrite result;
    const char* written;  // the content at the path afterwards; nullptr: none read
  } cases[] = {
      {"new.csv", true, RegularFileWrite::Written, "report"},
      {"old.csv", true, RegularFileWrite::Written, "report"},
      {"link.csv", true, RegularFileWrite::Written, "report"},
      {"dangling.csv", false, RegularFileWrite::NotRegular, nullptr},
      {"folder.csv", false, RegularFileWrite::NotRegular, nullptr},
      {"pipe.csv", false, RegularFileWrite::NotRegular, nullptr},
      {"no-folder/report.csv", true, RegularFileWrite::CannotOpen, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsRegularFileOrAbsent(dir / c.name), c.writable);
    EXPECT_EQ(WriteRegularFile(dir / c.name, "report"), c.result);
    if (c.written) {
      EXPECT_EQ(ReadBytes(dir / c.name), c.written);
    }
  }
  EXPECT_EQ(ReadBytes(dir / "target.csv"), "report");
  EXPECT_FALSE(fs::exists(dir / "nowhere.csv"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.csv"));
}

}  // namespace
}  // namespace varnel::platform
