// Where a batch job may write its report: never into a medium of the job (any medium the
// pattern names, there now or not) nor into the program folder, links resolved.
#include "mainwin/app/report_path_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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
    // The single medium's management file, in another letter case than the pattern's.
    std::ofstream(root_ / "single" / "index_c.xml") << "<constdata/>";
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

// A medium that is a link is guarded where it leads, also past a number missing from the set.
TEST_F(ReportPathGuardTest, AMediumFolderThatIsALinkIsGuardedWhereItLeads) {
  fs::create_directory_symlink(root_ / "single", root_ / "media" / "3");
  for (const bool gap : {false, true}) {
    SCOPED_TRACE(gap ? "media 1 and 3" : "media 1 to 3");
    if (gap) fs::remove_all(root_ / "media" / "2");
    const GuardedFolders several = GuardedFoldersOf((root_ / "media" / "<>" / "INDEX_D.XML").string(), {});
    EXPECT_TRUE(IsGuarded(several, root_ / "single" / "INDEX_D.XML"));
    EXPECT_TRUE(IsGuarded(several, root_ / "single" / "PLAN" / "PLAN.XML"));
    EXPECT_TRUE(IsGuarded(several, root_ / "media" / "2" / "report.csv"));
    EXPECT_FALSE(IsGuarded(several, root_ / "program" / "report.csv"));
  }
}

// The media of a pattern there are now: each number written plainly (no leading zero, up to
// 9999) whose folder exists, a link to one included, every "<>" of the pattern the same number.
TEST_F(ReportPathGuardTest, TheNumberedFoldersThereAreGuardedByTheirNumberAlone) {
  struct Case {
    const char* pattern;  // below root_, "/" separated
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::vector<std::string> guarded;  // in the order of their numbers
  };
  const Case cases[] = {
      {"n/D<>/INDEX_D.XML", {"D1", "D3", "D07", "D10000", "D12x", "D9999", "D2/sub"}, {"D4"}, {"D1", "D2", "D3", "D9999"}},
      {"n/<>1/INDEX_D.XML", {"11", "111", "21", "1"}, {}, {"11", "21", "111"}},
      {"n/<>/sub<>/INDEX_D.XML", {"1/sub1", "2/sub3", "3/sub3"}, {}, {"1/sub1", "3/sub3"}},
      {"n/x<>y/INDEX_D.XML", {"x1y", "x2", "2y", "x12y3y"}, {}, {"x1y"}},
      {"none/<>/INDEX_D.XML", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    fs::remove_all(root_ / "n");
    fs::create_directories(root_ / "n");
    for (const std::string& folder : c.folders) fs::create_directories(root_ / "n" / folder);
    for (const std::string& file : c.files) std::ofstream(root_ / "n" / file) << "";
    std::vector<fs::path> expected;
    for (const std::string& folder : c.guarded) expected.push_back(fs::weakly_canonical(root_ / "n" / folder));
    EXPECT_EQ(GuardedFoldersOf((root_ / c.pattern).string(), {}).folders, expected);
  }
  // A link to a folder is a medium where it leads.
  fs::remove_all(root_ / "n");
  fs::create_directories(root_ / "n");
  fs::create_directory_symlink(root_ / "single", root_ / "n" / "6");
  EXPECT_EQ(GuardedFoldersOf((root_ / "n" / "<>" / "INDEX_D.XML").string(), {}).folders,
            std::vector<fs::path>{fs::weakly_canonical(root_ / "single")});
}

// The medium a management-file argument stands for: a folder given is that medium, not the
// folder above it; a management file that is not there makes its folder a medium only when
// that holds one.
TEST_F(ReportPathGuardTest, TheMediumOfAFolderOrAMissingFile) {
  struct Case {
    fs::path index;
    fs::path report;
    bool refused;
  };
  const Case cases[] = {
      {root_ / "single", root_ / "single" / "report.csv", true},
      {root_ / "single", root_ / "out" / "report.csv", false},
      {root_ / "media" / "<>", root_ / "media" / "1" / "report.csv", true},
      {root_ / "media" / "<>", root_ / "out" / "report.csv", false},
      {root_ / "none", root_ / "out" / "report.csv", false},
      {root_ / "single" / "NONE.XML", root_ / "single" / "report.csv", true},
      {root_ / "out" / "NONE.XML", root_ / "out" / "report.csv", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsGuarded(GuardedFoldersOf(c.index.string(), {}), c.report), c.refused) << c.index << " " << c.report;
  }
}

}  // namespace
}  // namespace varnel::mainwin
