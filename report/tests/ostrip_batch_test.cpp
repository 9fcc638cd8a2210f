// The program itself in batch mode: it never waits for a user, and every failure is a
// non-zero exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/cp932.h"
#include "platform/process.h"
#include "shared/folder_layout.h"
#include "temp_folder.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

class OstripBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = dir_.path() / "temp";
    fs::create_directories(temp_);
    fs::permissions(temp_, fs::perms::owner_all, fs::perm_options::replace);
    setenv("VARNEL_TEMP", temp_.c_str(), 1);
    dir_.Write("temp/TMP_C_CHK/CD/INDEX_C.XML", "<constdata><メディア総枚数>1</メディア総枚数></constdata>");
  }
  // The snapshot a run hands over: every result list (the others with their headings alone)
  // and one finding.
  void WriteSnapshot() const {
    for (const auto& layout : shared::snapshot::kResultGrids) {
      std::string heading;
      for (const std::string_view column : layout.columns) heading += std::string(column) + "\t";
      dir_.Write("temp/ChkData/" + shared::snapshot::GridFileName("FrmMain", layout.name), heading + "ID\r\n");
    }
    dir_.Write("temp/ChkData/FrmMain.SGridMsg.tsv", "メッセージ\tID\r\n【エラー】REPORTフォルダがありません。\tMEDIA/ENTRY_MISSING\r\n");
    dir_.Write("temp/ChkData/FrmYouryo.tsv", "PanelC1\t令和04年03月版で作成されています。\r\n");
  }
  void TearDown() override { unsetenv("VARNEL_TEMP"); }

  // Each run is handed the snapshot anew (the report program consumes it), but for the
  // result list named.
  int Run(const std::string& out, const std::string& withoutList = "") {
    WriteSnapshot();
    if (!withoutList.empty()) fs::remove(temp_ / "ChkData" / withoutList);
    platform::ProcessOptions options;
    options.timeout = std::chrono::milliseconds(60000);
    const auto result = platform::RunProcess(fs::path(VARNEL_BIN_DIR) / "Ostrip", {"21.0.0", "C", "1", out}, options);
    EXPECT_TRUE(result.started) << result.error;
    EXPECT_FALSE(result.timedOut);
    return result.exitCode;
  }

  testing::TempFolder dir_;
  fs::path temp_;
};

TEST_F(OstripBatchTest, WritesTheCsvAndConsumesTheSnapshot) {
  const fs::path out = dir_.path() / "result.Csv";
  ASSERT_EQ(Run(out.string()), 0);
  const auto text = platform::ReadCp932File(out.string());
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->starts_with("Version：21.0.0\r\nチェック日："));
  EXPECT_NE(text->find("ファイル構成：1(0)件\r\n"), std::string::npos);
  EXPECT_NE(text->find("工事管理(INDEX_C.XML) : 令和04年03月版で作成されています。\r\n"), std::string::npos);
  EXPECT_NE(text->find("[ファイル構成エラー]\r\n番号,\"メッセージ\"\r\n1,\"【エラー】REPORTフォルダがありません。\"\r\n"),
            std::string::npos);
  EXPECT_TRUE(fs::is_empty(temp_ / "ChkData"));
}

// ".pdf" in any letter case asks for the PDF.
TEST_F(OstripBatchTest, PdfPathInAnyCaseWritesAPdf) {
  for (const char* name : {"result.pdf", "result.PDF", "result.Pdf"}) {
    const fs::path out = dir_.path() / name;
    ASSERT_EQ(Run(out.string()), 0) << name;
    const auto bytes = platform::ReadFileBytes(out.string());
    ASSERT_TRUE(bytes.has_value()) << name;
    EXPECT_TRUE(bytes->starts_with("%PDF-")) << name;
    EXPECT_NE(bytes->find("%%EOF", bytes->size() - 64), std::string::npos) << name;
    fs::remove(out);
  }
}

TEST_F(OstripBatchTest, FailuresEndNonZeroWithoutABox) {
  EXPECT_NE(Run((dir_.path() / "missing" / "result.pdf").string()), 0);
  EXPECT_FALSE(fs::exists(dir_.path() / "missing" / "result.pdf"));
  EXPECT_NE(Run((dir_.path() / "missing" / "result.csv").string()), 0);
  // A named pipe in the report's place is refused at once, for either form of report.
  for (const char* name : {"pipe.csv", "pipe.pdf"}) {
    const fs::path pipe = dir_.path() / name;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Run(pipe.string()), 1) << name;
    EXPECT_TRUE(fs::is_fifo(pipe)) << name;
  }
  // A staging copy without メディア総枚数 is reported, not passed over.
  dir_.Write("temp/TMP_C_CHK/CD/INDEX_C.XML", "<constdata></constdata>");
  EXPECT_NE(Run((dir_.path() / "result.csv").string()), 0);
  EXPECT_FALSE(fs::exists(dir_.path() / "result.csv"));
}

// A snapshot without one of its result lists would give a report that passes over the
// findings of that list: the report is refused, in either form.
TEST_F(OstripBatchTest, SnapshotWithoutAResultListIsRefused) {
  for (const char* name : {"result.csv", "result.pdf"}) {
    EXPECT_EQ(Run((dir_.path() / name).string(), "FrmMain.SGrid2.tsv"), 1) << name;
    EXPECT_FALSE(fs::exists(dir_.path() / name)) << name;
  }
}

}  // namespace
}  // namespace varnel::report
