// Every sample set through a batch check run and the report program: the clean sets give a
// report without findings of their own, each broken variant the findings or the stop it was
// made for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch_run.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

struct SampleRun {
  const char* name;
  const char* managementFile;              // relative to the sample folder
  bool completes;                          // exit 0 with a report
  std::vector<const char*> inReport;       // texts the report holds
  const char* reason;                      // the last failure reason, "" for none
  std::vector<const char*> onStderr = {};  // reasons of the run besides the last
};

void PrintTo(const SampleRun& run, std::ostream* os) { *os << run.name; }

class SamplesBatchTest : public ::testing::TestWithParam<SampleRun> {};

TEST_P(SamplesBatchTest, YieldsWhatItWasMadeFor) {
  const SampleRun c = GetParam();
  const fs::path sample = fs::path(VARNEL_SOURCE_DIR) / "samples" / c.name;
  const auto run = testing::RunBatch(c.name, sample / c.managementFile);
  ASSERT_TRUE(run.process.started) << run.process.error;
  ASSERT_FALSE(run.process.timedOut);
  const auto report = run.ReportText();
  if (c.completes) {
    EXPECT_EQ(run.process.exitCode, 0) << run.reason.value_or("");
    ASSERT_TRUE(report.has_value());
    for (const char* text : c.inReport) EXPECT_NE(report->find(text), std::string::npos) << text;
  } else {
    EXPECT_NE(run.process.exitCode, 0);
    EXPECT_FALSE(report.has_value());
  }
  if (*c.reason) {
    EXPECT_EQ(run.reason.value_or(""), std::string("失敗理由,\"") + c.reason + "\"\r\n");
  } else {
    EXPECT_FALSE(run.reason.has_value()) << *run.reason;
  }
  for (const char* text : c.onStderr) EXPECT_NE(run.errors.find(text), std::string::npos) << text << run.errors;
  fs::remove_all(run.root);
}

const char* kDiffering =
    "2枚目のメディア内のINDEX_D.XMLは1枚目のメディア内のINDEX_D.XMLと内容が一致していないようです。"
    "同じ内容のINDEX_D.XMLとすべきです。";

INSTANTIATE_TEST_SUITE_P(
    Samples, SamplesBatchTest,
    ::testing::Values(
        SampleRun{"construction", "INDEX_C.XML", true, {"ファイル構成：0(0)件", "XML要素内容：0(0)件"}, ""},
        SampleRun{"design", "<>/INDEX_D.XML", true, {"ファイル構成：0(0)件", "XML要素内容：0(0)件"}, ""},
        SampleRun{"construction-bad-value",
                  "INDEX_C.XML",
                  true,
                  {"【エラー】発注図フォルダ名が「DRAWINGS」ではありません。",
                   "【エラー】工期終了日が工期開始日より前の日付です。"},
                  ""},
        // The management file without its DTD line stops the run.
        SampleRun{"construction-bad-dtd", "INDEX_C.XML", false, {}, "エラーが発生しました。処理を中止します。"},
        // Medium 2 calls itself 3: refused, so the job goes on to medium number 3, which is not there.
        SampleRun{"design-bad-media",
                  "<>/INDEX_D.XML",
                  false,
                  {},
                  "INDEX_C.XMLまたはINDEX_D.XMLがありません。",
                  {"メディア番号の順番が正しくありません。2枚目のメディアをセットしてください。"}},
        // The run goes on past the differing management file and lists it.
        SampleRun{"design-differing", "<>/INDEX_D.XML", true, {kDiffering}, kDiffering}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name;
    });

// A name Windows keeps for a device: added to a copy of the clean set at run time, since a
// Windows checkout of the samples could not hold it.
TEST(SamplesBatchTest, ReservedNameIsListed) {
  const fs::path media = fs::temp_directory_path() / "varnel-reserved-media";
  fs::remove_all(media);
  fs::copy(fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction", media, fs::copy_options::recursive);
  std::ofstream(media / "PLAN" / "ORG" / "AUX.PDF", std::ios::binary) << "%PDF-1.4\n%%EOF\n";
  const auto run = testing::RunBatch("reserved", media / "INDEX_C.XML");
  ASSERT_TRUE(run.process.started) << run.process.error;
  EXPECT_EQ(run.process.exitCode, 0) << run.reason.value_or("");
  const auto report = run.ReportText();
  ASSERT_TRUE(report.has_value());
  EXPECT_NE(report->find("フォルダ名またはファイル名がWindowsの予約語です:ファイル: "), std::string::npos);
  EXPECT_NE(report->find("PLAN\\ORG\\AUX.PDF"), std::string::npos);
  fs::remove_all(run.root);
  fs::remove_all(media);
}

}  // namespace
}  // namespace varnel::report
