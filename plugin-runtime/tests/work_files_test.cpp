// Index-data records, code lists, the locale items and the forced delete.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/idx_data.h"
#include "runtime/work_folder.h"
#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::TempEnv;

// In a fresh work folder the first writer is the master and the later ones are not. The later
// writers are never closed by hand: their records must be in the file once the destructor has run,
// since the file is read right after the loop.
TEST(IdxData, FirstManagementFileWritesTheMasterLaterOnesTheWorkFile) {
  TempEnv env;
  const std::string longValue(1500, 'v');
  {
    IdxDataWriter first(env.work());
    EXPECT_TRUE(first.IsMaster());
    EXPECT_TRUE(first.Write("発注者名", "国土交通省"));
    EXPECT_TRUE(first.Write("メディア番号", longValue));
    first.Close();
  }
  for (int medium = 2; medium <= 3; ++medium) {
    IdxDataWriter later(env.work());
    EXPECT_FALSE(later.IsMaster());
    later.Write("メディア番号", std::to_string(medium));
  }
  const auto master = ReadIdxData(env.work() / "MasterIdxData.BIN");
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(master[0].name, "発注者名");
  EXPECT_EQ(master[0].value, "国土交通省");
  EXPECT_EQ(master[1].value.size(), 1023u);  // cut, a zero byte always ends it
  const auto work = ReadIdxData(env.work() / "WorkIdxData.BIN");
  ASSERT_EQ(work.size(), 1u);  // created anew for every later medium
  EXPECT_EQ(work[0].value, "3");
}

TEST(WorkFolder, CreatedBelowTheUsersTemporaryFolder) {
  TempEnv env;
  // Takes away the folder TempEnv made, so the call has to create the whole path again. What it
  // returns is a folder one level below TMP_C_CHK, not TMP_C_CHK itself.
  std::filesystem::remove_all(env.work());
  const auto folder = GetTempCheckFolder();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(folder.parent_path().filename(), "TMP_C_CHK");
}

TEST(CodeLists, WholeTextOrAnError) {
  TempEnv env;
  testing::WriteCp932(env.root() / "DATA_発注者.CSV", "1,国土交通省\r\n2,県\r\n");
  // The text comes back as UTF-8 with its CR LF line ends kept.
  EXPECT_EQ(ReadCodeListFile(env.root(), "発注者"), "1,国土交通省\r\n2,県\r\n");
  // A list taken away and one without a code fail alike, naming the file.
  testing::WriteCp932(env.root() / "DATA_空.CSV", "\r\n");
  // The first list was never written and the second holds just a line break. Reaching ADD_FAILURE
  // means that no exception came.
  for (const char* list : {"無い", "空"}) {
    try {
      ReadCodeListFile(env.root(), list);
      ADD_FAILURE() << list;
    } catch (const std::runtime_error& e) {
      // The message names the last part of the folder, not its full path, joined with a backslash
      // on every platform.
      EXPECT_EQ(std::string(e.what()), env.root().filename().string() + "\\DATA_" + list + ".CSVがないか、空です。");
    }
  }
}

TEST(LocaleAndDelete, SeparatorsAndReadOnlyFiles) {
  EXPECT_EQ(GetLocaleStr("29"), "/");
  EXPECT_EQ(GetLocaleStr("14"), ".");
  TempEnv env;
  const auto file = env.root() / "ro.txt";
  testing::WriteBytes(file, "x");
  // Leaves the owner read access alone, so the delete has to cope with a file that cannot be
  // written.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
  ForceDeleteFile(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  ForceDeleteFile(env.root() / "none.txt");  // failures are ignored
}

}  // namespace
}  // namespace varnel::runtime
