// Every sample set through a batch check run and the report program, compared with the
// complete outcome its expected.tsv states. A new sample needs no code here.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "sample_outcome.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

fs::path SamplesFolder() { return fs::path(VARNEL_SOURCE_DIR) / "samples"; }

std::vector<std::string> SampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SamplesFolder())) {
    if (fs::is_regular_file(entry.path() / "expected.tsv")) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SamplesBatchTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SamplesBatchTest, GivesExactlyItsExpectedOutcome) {
  const fs::path sample = SamplesFolder() / GetParam();
  const auto expected = testing::ReadSampleOutcome(sample / "expected.tsv");
  ASSERT_TRUE(expected.problems.empty()) << ::testing::PrintToString(expected.problems);
  // Only the deliverable lies on a medium: the expected outcome stays beside the media.
  for (const auto& entry : fs::directory_iterator(sample)) {
    const std::string name = entry.path().filename().string();
    const bool numbered = name.find_first_not_of("0123456789") == std::string::npos;
    EXPECT_TRUE(name == "expected.tsv" || (entry.is_directory() && (name == "medium" || numbered)))
        << "neither a medium folder nor expected.tsv: " << name;
  }
  const auto run = testing::RunBatch(GetParam(), sample / expected.args, "result.csv", expected.works);
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
}

INSTANTIATE_TEST_SUITE_P(Samples, SamplesBatchTest, ::testing::ValuesIn(SampleNames()), [](const auto& info) {
  std::string name = info.param;
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
});

// A name Windows keeps for a device: added to a copy of the clean set at run time, since a
// Windows checkout of the samples could not hold it. It earns its reserved-name finding and,
// as PLAN.XML does not list it, the notice of an undeclared file; nothing else changes.
TEST(SamplesRunTimeTest, ReservedNameIsListed) {
  const fs::path media = fs::temp_directory_path() / "varnel-reserved-media";
  fs::remove_all(media);
  fs::copy(SamplesFolder() / "construction" / "medium", media, fs::copy_options::recursive);
  std::ofstream(media / "PLAN" / "ORG" / "AUX.PDF", std::ios::binary) << "%PDF-1.4\n%%EOF\n";
  auto expected = testing::ReadSampleOutcome(SamplesFolder() / "construction" / "expected.tsv");
  ASSERT_TRUE(expected.problems.empty());
  expected.findings.push_back("ファイル構成エラー\t【エラー】メディア番号1:フォルダ名またはファイル名がWindowsの予約語です:ファイル: " +
                              media.string() + "/PLAN/ORG/AUX.PDF");
  expected.findings.push_back(
      "ファイル構成エラー\t【注意】XMLに記載のないファイルが存在しています。XMLに記載のないファイルはミルドランへは登録されません。"
      "メディア番号1：PLAN\\ORG\\AUX.PDF");
  const auto run = testing::RunBatch("reserved", media / "INDEX_C.XML");
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
  fs::remove_all(media);
}

// A rule table that breaks off at a faulty line would leave the rest of its checks out of
// the report without a word: the batch run fails with the table's message instead.
TEST(SamplesRunTimeTest, DamagedRuleTableFailsTheRun) {
  const fs::path root = fs::temp_directory_path() / "varnel-damaged-table";
  fs::remove_all(root);
  std::map<std::string, std::string> damaged;
  for (const auto& table : fs::directory_iterator(fs::path(VARNEL_BIN_DIR) / "CheckFile")) {
    const std::string name = table.path().filename().string();
    if (!name.starts_with("CHECK_INDEX_C")) continue;
    // The header, then a row whose greatest length is no number.
    damaged["CheckFile/" + name] = "No,Name,Kind,Len,FixLen,Null,ErrKind\r\n1,予備,4,長い,0,F,1\r\n[EOF]\r\n";
  }
  ASSERT_FALSE(damaged.empty());
  const fs::path program = testing::ProgramFolderWith(root, damaged);
  testing::SampleOutcome expected;
  expected.exit = 1;
  expected.reason = "チェックファイルが有りません。";
  const auto run = testing::RunBatch("damaged-table", SamplesFolder() / "construction" / "medium" / "INDEX_C.XML",
                                     "result.csv", "0", program);
  testing::ExpectOutcome(run, expected);
  fs::remove_all(run.root);
  fs::remove_all(root);
}

// Without the drawing-kind table of the set's drawing standard every valid drawing name would
// be refused: the drawing check's call fails, and the batch run with it, naming the table.
TEST(SamplesRunTimeTest, UnreadableDrawingKindTableFailsTheRun) {
  const fs::path root = fs::temp_directory_path() / "varnel-drawing-kind-table";
  fs::remove_all(root);
  const fs::path program = testing::ProgramFolderWith(root, {});
  fs::remove(program / "CheckFile" / "図面種類H2903.csv");
  const auto run = testing::RunBatch("drawing-kind-table", SamplesFolder() / "design-geology-drawings" / "medium" / "INDEX_D.XML",
                                     "result.csv", "0", program);
  ASSERT_TRUE(run.process.started) << run.process.error;
  EXPECT_EQ(run.process.exitCode, 1);
  const std::string told = "図面種類H2903.csvが有りません。図面種類のチェックができません。";
  EXPECT_NE(run.errors.find(told), std::string::npos) << run.errors;
  EXPECT_TRUE(run.reason.has_value());
  EXPECT_FALSE(run.ReportText().has_value()) << "a failed run wrote its report";
  fs::remove_all(run.root);
  fs::remove_all(root);
}

}  // namespace
}  // namespace varnel::report
