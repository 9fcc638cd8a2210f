// Where a batch job may write its report: never into a medium of the job (any medium the
// pattern names, there now or not) nor into the program folder, links resolved.
#include "mainwin/app/report_path_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;

class ReportPathGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("varnel-report-guard-" + std::to_string(std::random_device()()));
    fs::create_directories(root_ / "media" / "1" / "PLAN");
    fs::create_directories(root_ / "media" / "2");
    fs::create_directories(root_ / "single" / "PLAN");
    fs::create_directories(root_ / "program");
    fs::create_directories(root_ / "out");
    fs::create_directory_symlink(root_ / "single", root_ / "link-to-single");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(ReportPathGuardTest, MediaAndProgramFolderAreRefusedElsewhereIsWritten) {
  const GuardedFolders single = GuardedFoldersOf((root_ / "single" / "INDEX_C.XML").string(), root_ / "program");
  const GuardedFolders several = GuardedFoldersOf((root_ / "media" / "<>" / "INDEX_D.XML").string(), root_ / "program");
  struct Case {
    const GuardedFolders* guarded;
    fs::path report;
    bool refused;
  };
  const Case cases[] = {
      {&single, root_ / "single" / "INDEX_C.XML", true},
      {&single, root_ / "single" / "PLAN" / "PLAN.XML", true},
      {&single, root_ / "single" / "PLAN", true},
      {&single, root_ / "single" / "NEW" / "report.csv", true},
      {&single, root_ / "single", true},
      {&single, root_ / "link-to-single" / "PLAN" / "PLAN.XML", true},
      {&single, root_ / "single" / ".." / "single" / "report.csv", true},
      {&single, root_ / "program" / "Kankyo.ini", true},
      {&single, root_ / "out" / "report.csv", false},
      {&single, root_ / "singles" / "report.csv", false},
      {&single, root_ / "report.csv", false},
      // Each medium of a pattern, those that are not there yet too; its neighbours are free.
      {&several, root_ / "media" / "1" / "INDEX_D.XML", true},
      {&several, root_ / "media" / "2" / "report.csv", true},
      {&several, root_ / "media" / "17" / "REPORT" / "report.csv", true},
      {&several, root_ / "media" / "report.csv", false},
      {&several, root_ / "media" / "x" / "report.csv", false},
      {&several, root_ / "program" / "report.csv", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsGuarded(*c.guarded, c.report), c.refused) << c.report;
    const std::string refusal = ReportPathRefusal(*c.guarded, c.report, "given/path.csv");
    EXPECT_EQ(refusal.empty(), !c.refused) << c.report;
    if (c.refused) {
      EXPECT_NE(refusal.find("チェック結果ファイルgiven/path.csv"), std::string::npos) << refusal;
    }
  }
}

TEST_F(ReportPathGuardTest, AMediumFolderThatIsALinkIsGuardedWhereItLeads) {
  fs::create_directory_symlink(root_ / "single", root_ / "media" / "3");
  const GuardedFolders several = GuardedFoldersOf((root_ / "media" / "<>" / "INDEX_D.XML").string(), {});
  EXPECT_TRUE(IsGuarded(several, root_ / "single" / "PLAN" / "PLAN.XML"));
  EXPECT_FALSE(IsGuarded(several, root_ / "program" / "report.csv"));
}

}  // namespace
}  // namespace varnel::mainwin
