// The batch job in the test's process: what it hands the engine before the first medium.
#include "mainwin/app/batch_job.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixture_medium.h"
#include "message_capture.h"

namespace varnel::mainwin {
namespace {

namespace fs = std::filesystem;

TEST(BatchJobTest, SelectionReachesTheEngineWithoutADialog) {
  const fs::path media = fs::temp_directory_path() / "varnel-batch-job-selection";
  fs::remove_all(media);
  testing::WriteConstructionMedium(media, false);
  varnel::platform::testing::MessageCapture boxes;
  BatchJob job(ParseCommandLine({(media / "INDEX_C.XML").string(), (media.parent_path() / "varnel-batch-job-selection-out" / "report.csv").string(), "1"}),
               fs::path(VARNEL_BIN_DIR));
  ASSERT_TRUE(job.StartUp());
  // The run is asked with the command line; the selection reads the run.
  const engine::RunContext run{job.Request()};
  ASSERT_TRUE(run.Batch());
  EXPECT_EQ(run.Batch()->checkSel, 1);
  EXPECT_EQ(run.Batch()->indexPattern, (media / "INDEX_C.XML").string());
  engine::EngineState& st = job.Engine().state;
  st.MediaRoot = (media / "").string();
  st.CheckKind = "C";

  ASSERT_TRUE(job.ChooseCheckTargets(run));
  const engine::RunOptions& options = job.Engine().options;
  EXPECT_EQ(options.err_limit, "20");
  EXPECT_EQ(options.pdf_size_limit, "5");
  // Preset 1 ticks the Corvata works; the plan folder stays a target as the boxes are created.
  EXPECT_TRUE(options.IsChecked(engine::CheckOption::CorvWorks));
  EXPECT_FALSE(options.IsChecked(engine::CheckOption::BimCimWorks));
  EXPECT_TRUE(options.IsCheckTarget(engine::CheckOption::Plans));
  // The medium's standard has no online delivery: the box is off, so medium 1 of 1 is right.
  EXPECT_FALSE(options.IsChecked(engine::CheckOption::OnlineDelivery));
  EXPECT_TRUE(boxes.texts.empty()) << ::testing::PrintToString(boxes.texts);
  fs::remove_all(media);
}

}  // namespace
}  // namespace varnel::mainwin
