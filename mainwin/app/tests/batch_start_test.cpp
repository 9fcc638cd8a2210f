// The program itself, started as a batch job without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch_process.h"
#include "engine/checks_not_built.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;
using testing::BatchProcess;

TEST(BatchStartTest, MissingMediumEndsNonZeroWithItsReason) {
  BatchProcess job("missing");
  job.report = job.root / "out" / "report.pdf";
  job.Run(job.root / "none" / "INDEX_D.XML");
  ASSERT_TRUE(job.process.started) << job.process.error;
  ASSERT_FALSE(job.process.timedOut);
  EXPECT_NE(job.process.exitCode, 0);
  EXPECT_EQ(job.Reason().value_or(""), "失敗理由,\"INDEX_C.XMLまたはINDEX_D.XMLがありません。\"\r\n");
  EXPECT_FALSE(fs::exists(job.temp / "TMP_C_CHK"));
}

// The valid construction sample goes through to the end: exit 0, the report written, no
// failure reason, and the work folder gone.
TEST(BatchStartTest, CompleteMediumEndsZeroWithItsReport) {
  BatchProcess job("complete");
  job.Run(job.CopySample("construction") / "INDEX_C.XML");
  ASSERT_TRUE(job.process.started) << job.process.error;
  ASSERT_FALSE(job.process.timedOut);
  EXPECT_EQ(job.process.exitCode, 0) << job.Reason().value_or("") << job.errors;
  EXPECT_TRUE(fs::is_regular_file(job.report));
  EXPECT_FALSE(job.Reason().has_value());
  EXPECT_FALSE(fs::exists(job.temp / "TMP_C_CHK"));
}

// A fault of the construction sample that the run must not pass over in silence: the
// report holds the finding it earns or, while its check is not built, stderr says that
// the check did not run.
TEST(BatchStartTest, FaultsOfTheConstructionSampleAreFoundOrToldAsNotChecked) {
  struct Case {
    const char* name;
    void (*breakMedium)(const fs::path& media);
    const char* finding;
    engine::UnbuiltCheck check;
  };
  const Case cases[] = {
      {"named-folder-absent", [](const fs::path& media) { fs::remove_all(media / "DRAWINGS"); },
       "INDEX_C.XMLの発注図フォルダ名に記入されている「DRAWINGS」フォルダが存在しません。",
       engine::UnbuiltCheck::DeclaredFolders},
      {"plan-xml-missing", [](const fs::path& media) { fs::remove(media / "PLAN" / "PLAN.XML"); },
       "PLAN\\PLAN.XMLが存在しません。", engine::UnbuiltCheck::DeclaredFolders},
      {"undeclared-folder",
       [](const fs::path& media) {
         fs::create_directories(media / "EXTRA");
         std::ofstream(media / "EXTRA" / "NOTE.TXT") << "note";
       },
       "【注意】XMLに記載のないフォルダが存在しています。XMLに記載のないフォルダはミルドランへは登録されません。"
       "メディア番号1：EXTRA",
       engine::UnbuiltCheck::UndeclaredItems},
  };
  for (const Case& c : cases) {
    BatchProcess job(c.name);
    const fs::path media = job.CopySample("construction");
    c.breakMedium(media);
    job.Run(media / "INDEX_C.XML");
    ASSERT_TRUE(job.process.started) << job.process.error;
    EXPECT_EQ(job.process.exitCode, 0) << c.name << job.errors;
    const std::string report = job.ReportText().value_or("");
    const bool found = report.find(c.finding) != std::string::npos;
    const bool told = job.errors.find(engine::NotRunNotice(c.check)) != std::string::npos;
    EXPECT_TRUE(found || told) << c.name << "\n" << report << "\n" << job.errors;
  }
}

}  // namespace
}  // namespace varnel::mainwin
