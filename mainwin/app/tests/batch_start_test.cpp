// The program itself, started as a batch job without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/cp932.h"
#include "platform/process.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;

TEST(BatchStartTest, MissingMediumEndsNonZeroWithItsReason) {
  const fs::path root = fs::temp_directory_path() / "varnel-batch-start";
  fs::remove_all(root);
  fs::create_directories(root / "temp");
  fs::permissions(root / "temp", fs::perms::owner_all, fs::perm_options::replace);
  setenv("VARNEL_TEMP", (root / "temp").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  const fs::path report = root / "out" / "report.pdf";
  platform::ProcessOptions options;
  options.timeout = std::chrono::milliseconds(60000);
  const auto result = platform::RunProcess(fs::path(VARNEL_BIN_DIR) / "Varnel",
                                           {(root / "none" / "INDEX_D.XML").string(), report.string(), "1"}, options);
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_FALSE(result.timedOut);
  EXPECT_NE(result.exitCode, 0);
  const auto reason = platform::ReadCp932File((root / "out" / "ChkErrRes.txt").string());
  ASSERT_TRUE(reason.has_value());
  EXPECT_EQ(*reason, "失敗理由,\"INDEX_C.XMLまたはINDEX_D.XMLがありません。\"\r\n");
  EXPECT_FALSE(fs::exists(root / "temp" / "TMP_C_CHK"));
  fs::remove_all(root);
}

// The valid construction sample goes through to the end: exit 0, the report written, no
// failure reason, and the work folder gone.
TEST(BatchStartTest, CompleteMediumEndsZeroWithItsReport) {
  const fs::path root = fs::temp_directory_path() / "varnel-batch-complete";
  fs::remove_all(root);
  fs::create_directories(root / "temp");
  fs::permissions(root / "temp", fs::perms::owner_all, fs::perm_options::replace);
  fs::copy(fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction" / "medium", root / "media", fs::copy_options::recursive);
  setenv("VARNEL_TEMP", (root / "temp").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  const fs::path report = root / "out" / "report.csv";
  platform::ProcessOptions options;
  options.timeout = std::chrono::milliseconds(120000);
  const auto result = platform::RunProcess(fs::path(VARNEL_BIN_DIR) / "Varnel",
                                           {(root / "media" / "INDEX_C.XML").string(), report.string(), "1"}, options);
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_FALSE(result.timedOut);
  const auto reason = platform::ReadCp932File((root / "out" / "ChkErrRes.txt").string());
  EXPECT_EQ(result.exitCode, 0) << (reason ? *reason : std::string());
  EXPECT_TRUE(fs::is_regular_file(report));
  EXPECT_FALSE(reason.has_value());
  EXPECT_FALSE(fs::exists(root / "temp" / "TMP_C_CHK"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace varnel::mainwin
