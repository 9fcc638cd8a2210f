// The program folder's settings with a user's copy over them: reads take the user's key
// where it has one, writes go to the user's copy once it exists or when the program
// folder's file cannot be written, and nothing else is layered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ini_file.h"
#include "platform/user_settings.h"
#include "scratch.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config) savedConfig_ = config;
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    fs::create_directories(program_);
    WriteBytes(programIni_, "[PDF]\r\nSIZE=5\r\n[MAXERR]\r\nCNT=20\r\n");
    LayerUserSettings(programIni_);
  }
  void TearDown() override {
    LayerUserSettings({});
    if (savedConfig_.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    std::error_code ec;
    fs::permissions(program_, fs::perms::owner_all, ec);
  }

  ScratchDir dir_;
  fs::path program_ = dir_ / "program";
  fs::path programIni_ = program_ / "Kankyo.ini";
  fs::path userIni_ = dir_ / "config" / "varnel" / "Kankyo.ini";
  std::string savedConfig_;
};

TEST_F(UserSettingsTest, ReadsTheUsersKeyOverTheProgramFoldersDefault) {
  WriteBytes(userIni_, "[PDF]\r\nSIZE=9\r\n[MAP]\r\nTILE_URL=x\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  for (const Case& c : {Case{"PDF", "SIZE", "9"},        // the user's value wins
                        Case{"MAXERR", "CNT", "20"},     // a key the user lacks: the default
                        Case{"MAP", "TILE_URL", "x"},    // a key the program folder lacks
                        Case{"AUTO", "MODE", "none"}}) {  // neither: the caller's default
    EXPECT_EQ(ReadIniString(programIni_, c.section, c.key, "none"), c.expected) << c.section << ":" << c.key;
  }
  // Written otherwise (relative, with ".."), it is the same file.
  const fs::path other = fs::relative(program_ / ".." / "program" / "Kankyo.ini");
  EXPECT_EQ(ReadIniString(other, "PDF", "SIZE", ""), "9");
  // Another settings file (the viewer's) is not layered.
  WriteBytes(program_ / "Quillmar" / "Kankyo.ini", "[PDF]\r\nSIZE=1\r\n");
  EXPECT_EQ(ReadIniString(program_ / "Quillmar" / "Kankyo.ini", "PDF", "SIZE", ""), "1");
}

TEST_F(UserSettingsTest, WritesTheProgramFoldersFileWhileItCanAndNoUserCopyExists) {
  ASSERT_TRUE(WriteIniString(programIni_, "PDF", "SIZE", "7"));
  EXPECT_EQ(ReadBytes(programIni_), "[PDF]\r\nSIZE=7\r\n[MAXERR]\r\nCNT=20\r\n");
  EXPECT_FALSE(fs::exists(userIni_));
}

TEST_F(UserSettingsTest, WritesTheUsersCopyOnceItExists) {
  WriteBytes(userIni_, "[PDF]\r\nSIZE=9\r\n");
  ASSERT_TRUE(WriteIniString(programIni_, "MAXERR", "CNT", "50"));
  EXPECT_EQ(ReadBytes(userIni_), "[PDF]\r\nSIZE=9\r\n[MAXERR]\r\nCNT=50\r\n");
  EXPECT_EQ(ReadBytes(programIni_), "[PDF]\r\nSIZE=5\r\n[MAXERR]\r\nCNT=20\r\n");
  EXPECT_EQ(ReadIniString(programIni_, "MAXERR", "CNT", ""), "50");
}

// A user who may not write the program folder. Root may write any folder, so for root the
// write is also made to fail where it would start, at its temporary file.
TEST_F(UserSettingsTest, SavesToANewPrivateUserCopyWhenTheProgramFolderIsNotWritable) {
  if (geteuid() == 0) fs::create_directory(program_ / ("Kankyo.ini." + std::to_string(getpid()) + ".tmp"));
  fs::permissions(program_, fs::perms::owner_read | fs::perms::owner_exec);
  ASSERT_TRUE(WriteIniString(programIni_, "PDF", "SIZE", "8"));
  EXPECT_EQ(ReadBytes(userIni_), "[PDF]\r\nSIZE=8\r\n");
  EXPECT_EQ(fs::status(userIni_.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(programIni_), "[PDF]\r\nSIZE=5\r\n[MAXERR]\r\nCNT=20\r\n");
  EXPECT_EQ(ReadIniString(programIni_, "PDF", "SIZE", ""), "8");
  // The next key goes to the user's copy too, beside the first.
  ASSERT_TRUE(WriteIniString(programIni_, "MAXERR", "CNT", "30"));
  EXPECT_EQ(ReadBytes(userIni_), "[PDF]\r\nSIZE=8\r\n[MAXERR]\r\nCNT=30\r\n");
}

TEST(UserSettingsFolderTest, TakesAnAbsoluteXdgConfigHomeElseTheHomesConfigFolder) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = config ? config : "";
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/home/u", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(UserSettingsFolder(), fs::path("/cfg/varnel"));
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(UserSettingsFolder(), fs::path("/home/u/.config/varnel"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserSettingsFolder(), fs::path("/home/u/.config/varnel"));
  setenv("HOME", savedHome.c_str(), 1);
  if (config) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace varnel::platform
