/*
 * Checks how an argument list becomes a run mode, which values are kept from it, and how a batch
 * job's paths are resolved. Parsing comes first: its result holds the mode, the kept values and a
 * refusal text that stays empty when nothing is wrong. Making paths absolute is a second step on
 * that result, with the base folder passed in, so no case depends on the current folder.
 */
#include "mainwin/app/command_line.h"

#include <gtest/gtest.h>

namespace varnel::mainwin {
namespace {

struct ModeCase {
  std::vector<std::string> args;
  RunMode mode;
};

TEST(CommandLineTest, ArgumentCountChoosesTheMode) {
  const std::vector<ModeCase> cases = {
      {{}, RunMode::Interactive},
      {{"a"}, RunMode::Unset},
      {{"a", "b"}, RunMode::Unset},
      {{"D:\\INDEX_<>.XML", "C:\\out\\r.pdf", "3"}, RunMode::Batch},
      {{"D:\\INDEX_D.XML", "C:\\out\\r.pdf", "", "x"}, RunMode::Unset},
      {{"caption", "2", "7", "C:\\tbl", "x"}, RunMode::Registration},
      {{"D:\\INDEX_D.XML", "C:\\out\\r.csv", "1", "x", "y", "z"}, RunMode::Batch},
  };
  for (const ModeCase& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    // Each row has a different number of arguments, 0 to 6, so the count alone tells which row
    // failed.
    EXPECT_EQ(line.mode, c.mode) << c.args.size() << " arguments";
    EXPECT_TRUE(line.failure.empty()) << c.args.size() << " arguments";
  }
}

TEST(CommandLineTest, BatchAndRegistrationArgumentsAreKept) {
  // A leading plus sign is accepted, so "+12" is read as 12.
  const CommandLine batch = ParseCommandLine({"D:\\INDEX_<>.XML", "C:\\out\\r.pdf", "+12"});
  EXPECT_EQ(batch.indexPattern, "D:\\INDEX_<>.XML");
  EXPECT_EQ(batch.outPath, "C:\\out\\r.pdf");
  EXPECT_EQ(batch.checkSel, 12);

  const CommandLine regist = ParseCommandLine({"TFrmTmpRegList", "x", "5", "", "y"});
  EXPECT_EQ(regist.regCallerCaption, "TFrmTmpRegList");
  // An empty fourth argument stays empty and is not replaced by a default.
  EXPECT_EQ(regist.regChkTblDir, "");
}

TEST(CommandLineTest, BatchRefusalsCarryAReason) {
  // Letters, a fraction, a trailing letter, a leading space and a number too large for 32 bits are
  // each refused.
  for (const char* sel : {"abc", "1.5", "2x", " 3", "99999999999"}) {
    const CommandLine line = ParseCommandLine({"D:\\INDEX_D.XML", "C:\\r.pdf", sel});
    // A refused line still counts as a batch job, so callers must look at the failure text as well
    // as the mode.
    EXPECT_EQ(line.mode, RunMode::Batch);
    EXPECT_NE(line.failure.find("チェック選択番号"), std::string::npos) << sel;
  }
  // The selection 1 is valid here, so the refusal comes from the path alone.
  const CommandLine network = ParseCommandLine({"\\\\server\\share\\INDEX_D.XML", "C:\\r.pdf", "1"});
  EXPECT_EQ(network.failure, kNetworkPathMessage);
}

// A batch job's two paths name what they named in the caller's folder, whatever becomes the
// current folder later, "\\" a separator as "/"; nothing else of the line changes, and the
// messages keep the paths as given.
TEST(CommandLineTest, BatchPathsBecomeAbsoluteAgainstTheCallersFolder) {
  struct Case {
    std::string index, out;
    std::string absoluteIndex, absoluteOut;
  } cases[] = {
      {"set/<>/INDEX_D.XML", "report.csv", "/home/job/set/<>/INDEX_D.XML", "/home/job/report.csv"},
      {"./medium/INDEX_C.XML", "../out/r.pdf", "/home/job/medium/INDEX_C.XML", "/home/out/r.pdf"},
      {"/media/cd/INDEX_C.XML", "/tmp/r.csv", "/media/cd/INDEX_C.XML", "/tmp/r.csv"},
      {"m\\INDEX_C.XML", "m\\PLAN\\PLAN.XML", "/home/job/m/INDEX_C.XML", "/home/job/m/PLAN/PLAN.XML"},
      {"/abs/m\\<>\\INDEX_D.XML", "out\\..\\r.csv", "/abs/m/<>/INDEX_D.XML", "/home/job/r.csv"},
  };
  for (const Case& c : cases) {
    const CommandLine line = WithAbsoluteBatchPaths(ParseCommandLine({c.index, c.out, "2"}), "/home/job");
    EXPECT_EQ(line.indexPattern, c.absoluteIndex) << c.index;
    EXPECT_EQ(line.outPath, c.absoluteOut) << c.out;
    EXPECT_EQ(line.indexPatternGiven, c.index);
    EXPECT_EQ(line.outPathGiven, c.out);
    EXPECT_EQ(line.checkSel, 2);
  }
  // A registration line passes through unchanged: its relative "tbl" does not become
  // "/home/job/tbl".
  const CommandLine regist = WithAbsoluteBatchPaths(ParseCommandLine({"caption", "x", "5", "tbl", "y"}), "/home/job");
  EXPECT_EQ(regist.regChkTblDir, "tbl");
}

TEST(CommandLineTest, NetworkPathIsJudgedByTheFolderPart) {
  EXPECT_TRUE(HasNetworkFolder("\\\\server\\INDEX_D.XML"));
  // A doubled backslash counts anywhere in the folder part, not just at its start.
  EXPECT_TRUE(HasNetworkFolder("C:\\a\\\\b\\INDEX_D.XML"));
  EXPECT_FALSE(HasNetworkFolder("C:\\a\\INDEX_D.XML"));
  EXPECT_FALSE(HasNetworkFolder("/tmp/set/INDEX_D.XML"));
}

}  // namespace
}  // namespace varnel::mainwin
