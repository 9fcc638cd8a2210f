// The chain to a printed report: a batch check run of a sample set with a ".pdf" report
// path, read back with poppler's tools. One page of each report is rendered to PNG in the
// test output folder (build/tests/pdf-report/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "platform/cp932.h"
#include "platform/process.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

// Standard output of a poppler tool.
std::string Poppler(const std::string& tool, const std::vector<std::string>& args, const fs::path& scratch) {
  platform::ProcessOptions options;
  options.timeout = std::chrono::milliseconds(60000);
  options.outputFile = scratch / (tool + ".txt");
  const auto result = platform::RunProcess(fs::path("/usr/bin") / tool, args, options);
  EXPECT_TRUE(result.started) << tool << " (poppler-utils): " << result.error;
  EXPECT_EQ(result.exitCode, 0) << tool;
  return platform::ReadFileBytes(options.outputFile.string()).value_or("");
}

// One field of pdfinfo's output ("Pages:          7"): its value, without the blanks before it.
std::optional<std::string> InfoField(const std::string& info, const std::string& field) {
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(field + ":", 0) != 0) continue;
    const auto start = line.find_first_not_of(' ', field.size() + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return std::nullopt;
}

struct Sample {
  const char* name;
  const char* managementFile;
  const char* title;  // the element the cover names
  // Cover, overview, the message pages, management files present, file totals, file presence.
  int pages;
  // The last page: the file-presence section of the set's one listing management file, with
  // the cells of its rows.
  const char* presenceTitle;
  std::vector<std::string> presenceCells;
};

void PrintTo(const Sample& sample, std::ostream* os) { *os << sample.name; }

class PdfReportTest : public ::testing::TestWithParam<Sample> {};

TEST_P(PdfReportTest, BatchRunWritesAnA4LandscapePdfOfThePlannedPages) {
  const Sample sample = GetParam();
  const fs::path sampleDir = fs::path(VARNEL_SOURCE_DIR) / "samples" / sample.name;
  const auto run = testing::RunBatch(std::string("pdf-") + sample.name, sampleDir / sample.managementFile, "result.pdf");
  ASSERT_TRUE(run.process.started) << run.process.error;
  ASSERT_FALSE(run.process.timedOut);
  ASSERT_EQ(run.process.exitCode, 0) << run.reason.value_or("") << run.errors;
  EXPECT_FALSE(run.reason.has_value());
  ASSERT_TRUE(fs::is_regular_file(run.report));

  const std::string info = Poppler("pdfinfo", {run.report.string()}, run.root);
  const auto pages = InfoField(info, "Pages");
  ASSERT_TRUE(pages) << info;
  EXPECT_EQ(*pages, std::to_string(sample.pages)) << info;
  // "841.89 x 595.276 pts (A4)"
  std::istringstream size(InfoField(info, "Page size").value_or(""));
  double width = 0, height = 0;
  std::string by, unit, paper;
  size >> width >> by >> height >> unit >> paper;
  ASSERT_TRUE(size && by == "x" && unit == "pts" && paper == "(A4)") << info;
  EXPECT_GT(width, height) << "landscape: " << info;

  const std::string text = Poppler("pdftotext", {"-layout", run.report.string(), "-"}, run.root);
  EXPECT_NE(text.find("チェック結果"), std::string::npos);
  EXPECT_NE(text.find(sample.title), std::string::npos);
  EXPECT_NE(text.find("ページ 1 / " + std::to_string(sample.pages)), std::string::npos) << text;
  EXPECT_NE(text.find("ページ " + std::to_string(sample.pages) + " / " + std::to_string(sample.pages)),
            std::string::npos);
  // pdftotext ends every page with a form feed.
  const auto lastStart = text.rfind('\f', text.size() >= 2 ? text.size() - 2 : 0);
  const std::string last = text.substr(lastStart == std::string::npos ? 0 : lastStart + 1);
  EXPECT_NE(last.find(sample.presenceTitle), std::string::npos) << last;
  for (const std::string& cell : sample.presenceCells) EXPECT_NE(last.find(cell), std::string::npos) << cell << "\n" << last;

  const fs::path shown = fs::path(VARNEL_BIN_DIR).parent_path() / "tests" / "pdf-report";
  fs::create_directories(shown);
  Poppler("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "2", run.report.string(), (shown / sample.name).string()},
          run.root);
  EXPECT_TRUE(fs::exists(shown / (std::string(sample.name) + "-1.png")));
  fs::remove_all(run.root);
}

INSTANTIATE_TEST_SUITE_P(Samples, PdfReportTest,
                         ::testing::Values(Sample{"construction", "medium/INDEX_C.XML", "千代田地区護岸工事", 5,
                                                  "ファイルの有無(施工計画書)", {"施工計画書名称", "施工計画書", "PLA01_01.PDF", "○"}},
                                           // one page of four PDF findings; two media on one totals page;
                                           // the four files of both REPORT.XML on one presence page
                                           Sample{"design", "<>/INDEX_D.XML", "千代田地区護岸設計業務", 6,
                                                  "ファイルの有無(報告書)",
                                                  {"報告書名", "報告書副題", "報告書ファイル", "報告書オリジナルファイル",
                                                   "見本川護岸詳細設計業務報告書", "本編", "資料編", "REPORT01.PDF",
                                                   "REPORT02.PDF", "REP01_01.DOC", "REP02_01.XLS", "○"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A user's settings cut the report at 2 pages (read from the user's copy over the program
// folder's 100); the job says how to see all of it, and its Qt keeps to the job's own
// runtime folder, so nothing of Qt's is told in English.
TEST(PdfReportLimitTest, ACutReportNamesTheWaysOfABatchJobAndQtKeepsToTheJob) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = runtime ? runtime : "";
  const char* userConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = userConfig ? userConfig : "";
  unsetenv("XDG_RUNTIME_DIR");
  fs::path config;
  const auto run = testing::RunBatch(
      "pdf-limit", fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction" / "medium" / "INDEX_C.XML", "result.pdf",
      "0", VARNEL_BIN_DIR, [&config](const fs::path& root) {
        config = root / "config";
        fs::create_directories(config / "varnel");
        std::ofstream(config / "varnel" / "Kankyo.ini", std::ios::binary) << "[LIMITPAGE]\r\nMAX=2\r\n";
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      });
  if (userConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  if (runtime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  ASSERT_EQ(run.process.exitCode, 0) << run.reason.value_or("") << run.errors;
  EXPECT_EQ(InfoField(Poppler("pdfinfo", {run.report.string()}, run.root), "Pages"), "2");
  EXPECT_NE(run.errors.find("PDFの帳票は出力ページ数が上限（2ページ）を超えたため、上限までのページを出力しました。"
                            "すべての内容は、結果ファイルの拡張子を.csvにして一括チェックをやり直すか、"
                            "プログラムのフォルダのKankyo.iniまたは" +
                            (config / "varnel" / "Kankyo.ini").string() + "の[LIMITPAGE]のMAXを大きくして"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find("ファイル出力"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("XDG_RUNTIME_DIR"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("QStandardPaths"), std::string::npos) << run.errors;
  fs::remove_all(run.root);
}

}  // namespace
}  // namespace varnel::report
