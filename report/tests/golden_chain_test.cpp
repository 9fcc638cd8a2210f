// The whole chain: a batch check run of a sample set, its snapshot, and the report
// program's CSV file, compared byte for byte with the golden file except the check date.
// The golden files are written by hand from the report's layout, never from the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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

// A section the golden file holds but no built view writes yet: cut from the golden text
// before the comparison, and required to be absent from the output, so that the entry goes
// once the view is built.
struct PendingSection {
  const char* title;
  const char* view;
};

struct Sample {
  const char* name;
  const char* managementFile;  // relative to the sample folder; "<>" is the medium number
  std::vector<PendingSection> pending;
};

// Removes the section of that title (an empty line, the title line and its rows).
std::string CutSection(std::string csv, const std::string& title) {
  const auto at = csv.find("\r\n\r\n" + title + "\r\n");
  if (at == std::string::npos) return csv;
  const auto next = csv.find("\r\n\r\n", at + 2);
  return csv.erase(at + 2, next == std::string::npos ? std::string::npos : next - at);
}

void PrintTo(const Sample& sample, std::ostream* os) { *os << sample.name; }

class GoldenChainTest : public ::testing::TestWithParam<Sample> {};

TEST_P(GoldenChainTest, BatchRunWritesTheGoldenReport) {
  const Sample sample = GetParam();
  const fs::path sampleDir = fs::path(VARNEL_SOURCE_DIR) / "samples" / sample.name;
  const fs::path golden = fs::path(VARNEL_TEST_DIR) / "tests" / "golden" / (std::string(sample.name) + ".csv");
  ASSERT_TRUE(fs::exists(golden)) << golden;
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
  auto expected = platform::ReadFileBytes(golden.string());
  ASSERT_TRUE(expected.has_value()) << "no golden file " << golden;
  for (const PendingSection& section : sample.pending) {
    const std::string title = platform::Utf8ToCp932(section.title);
    ASSERT_NE(expected->find(title), std::string::npos) << section.title;
    EXPECT_EQ(actual.find(title), std::string::npos) << section.title << " is written now (" << section.view
                                                     << "): no longer pending";
    *expected = CutSection(*expected, title);
  }
  EXPECT_EQ(platform::Cp932ToUtf8(actual), platform::Cp932ToUtf8(*expected));
  EXPECT_TRUE(actual == *expected) << "bytes differ";
  fs::remove_all(root);
}

// A report that cannot be written fails the batch run, with its reason beside the report path.
TEST(ReportHandOverTest, ReportProgramFailureFailsTheBatchRun) {
  const fs::path sampleDir = fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction";
  // The report's name is taken by a folder: neither a PDF nor a CSV file can be written there.
  for (const char* name : {"result.pdf", "result.csv"}) {
    const auto run = testing::RunBatch("golden-unwritable", sampleDir / "medium" / "INDEX_C.XML", name, "0", VARNEL_BIN_DIR,
                                       [name](const fs::path& root) { fs::create_directories(root / "out" / name); });
    const fs::path& root = run.root;
    ASSERT_TRUE(run.process.started) << run.process.error;
    ASSERT_FALSE(run.process.timedOut);
    EXPECT_NE(run.process.exitCode, 0) << name;
    EXPECT_TRUE(fs::is_directory(root / "out" / name));
    ASSERT_TRUE(run.reason.has_value()) << name;
    // The path is shown as given, never with its separators turned into "\\".
    const std::string given = (root / "out" / name).string();
    std::string turned = given;
    std::replace(turned.begin(), turned.end(), '/', '\\');
    EXPECT_NE(run.reason->find("チェック結果ファイルの出力に失敗しました。" + given), std::string::npos) << *run.reason;
    EXPECT_EQ(run.reason->find(turned), std::string::npos) << *run.reason;
    fs::remove_all(root);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, GoldenChainTest,
                         ::testing::Values(Sample{"construction", "medium/INDEX_C.XML", {}},
                                           Sample{"design", "<>/INDEX_D.XML", {}},
                                           Sample{"construction-drawings", "medium/INDEX_C.XML", {}},
                                           Sample{"design-drawings", "<>/INDEX_D.XML", {}}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace varnel::report
