// The whole chain: a batch check run of a sample set, its snapshot, and the report
// program's CSV file, compared byte for byte with the golden file except the check date.
// VARNEL_UPDATE_GOLDEN=1 rewrites the golden files (after a change that adds views or checks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "batch_run.h"
#include "platform/cp932.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

// The date line is the only one that changes from day to day.
std::string MaskDate(std::string csv) {
  const std::string head = platform::Utf8ToCp932("チェック日：");
  const auto at = csv.find(head);
  if (at == std::string::npos) return csv;
  const auto end = csv.find("\r\n", at);
  return csv.replace(at + head.size(), end - at - head.size(), "<DATE>");
}

struct Sample {
  const char* name;
  const char* managementFile;  // relative to the sample folder; "<>" is the medium number
};

void PrintTo(const Sample& sample, std::ostream* os) { *os << sample.name; }

class GoldenChainTest : public ::testing::TestWithParam<Sample> {};

TEST_P(GoldenChainTest, BatchRunWritesTheGoldenReport) {
  const Sample sample = GetParam();
  const fs::path sampleDir = fs::path(VARNEL_SOURCE_DIR) / "samples" / sample.name;
  if (!fs::exists(sampleDir)) GTEST_SKIP() << "no sample " << sample.name;
  const fs::path golden = fs::path(VARNEL_TEST_DIR) / "tests" / "golden" / (std::string(sample.name) + ".csv");
  const char* update = std::getenv("VARNEL_UPDATE_GOLDEN");
  const bool updating = update && std::string(update) == "1";
  if (!updating && !fs::exists(golden)) GTEST_SKIP() << "no golden file yet: " << golden;
  const auto run = testing::RunBatch(std::string("golden-") + sample.name, sampleDir / sample.managementFile);
  const fs::path& root = run.root;
  ASSERT_TRUE(run.process.started) << run.process.error;
  ASSERT_FALSE(run.process.timedOut);
  EXPECT_EQ(run.process.exitCode, 0) << run.reason.value_or("");
  const auto bytes = platform::ReadFileBytes(run.report.string());
  ASSERT_TRUE(bytes.has_value()) << "no report file";
  // The report program consumed the snapshot; the work folder went with the program.
  EXPECT_TRUE(fs::is_empty(root / "temp" / "ChkData"));
  EXPECT_FALSE(fs::exists(root / "temp" / "TMP_C_CHK"));

  const std::string actual = MaskDate(*bytes);
  if (updating) std::ofstream(golden, std::ios::binary | std::ios::trunc) << actual;
  const auto expected = platform::ReadFileBytes(golden.string());
  ASSERT_TRUE(expected.has_value()) << "no golden file " << golden;
  EXPECT_EQ(platform::Cp932ToUtf8(actual), platform::Cp932ToUtf8(*expected));
  EXPECT_TRUE(actual == *expected) << "bytes differ";
  fs::remove_all(root);
}

// A report that cannot be written fails the batch run, with its reason beside the report path.
TEST(ReportHandOverTest, ReportProgramFailureFailsTheBatchRun) {
  const fs::path sampleDir = fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction";
  if (!fs::exists(sampleDir)) GTEST_SKIP() << "no sample";
  const auto run = testing::RunBatch("golden-pdf", sampleDir / "INDEX_C.XML", "result.pdf");
  const fs::path& root = run.root;
  ASSERT_TRUE(run.process.started) << run.process.error;
  ASSERT_FALSE(run.process.timedOut);
  EXPECT_NE(run.process.exitCode, 0);
  EXPECT_FALSE(fs::exists(root / "out" / "result.pdf"));
  ASSERT_TRUE(run.reason.has_value());
  EXPECT_NE(run.reason->find("チェック結果ファイルの出力に失敗しました。"), std::string::npos) << *run.reason;
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Samples, GoldenChainTest,
                         ::testing::Values(Sample{"construction", "INDEX_C.XML"}, Sample{"design", "<>/INDEX_D.XML"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace varnel::report
