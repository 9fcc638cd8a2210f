// The edition tables are read when the batch job starts: a faulty row stops it there, with
// the table's file and line as the reason and no report, before any medium is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "batch_run.h"
#include "platform/cp932.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

TEST(EditionTablesAtStart, FaultyRowStopsTheBatchJob) {
  const fs::path root = fs::temp_directory_path() / "varnel-faulty-edition-row";
  fs::remove_all(root);
  const fs::path shipped = ProgramFolderUnderTest() / "CheckFile" / "EditionFeatures.CSV";
  std::string table = platform::Cp932ToUtf8(platform::ReadFileBytes(shipped.string()).value_or(""));
  const std::string row = "C,PLAN\\PLAN.XML,H2005,";
  const auto at = table.find(row);
  ASSERT_NE(at, std::string::npos);
  table.insert(at + row.size(), "datum-03=1,");
  const std::size_t line = static_cast<std::size_t>(std::count(table.begin(), table.begin() + at, '\n')) + 1;
  const fs::path program = testing::ProgramFolderWith(root, {{"CheckFile/EditionFeatures.CSV", platform::Utf8ToCp932(table)}});
  const auto run = testing::RunBatch("faulty-edition-row",
                                     fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction" / "medium" / "INDEX_C.XML",
                                     "result.csv", "0", program);
  ASSERT_TRUE(run.process.started) << run.process.error;
  EXPECT_EQ(run.process.exitCode, 1);
  EXPECT_EQ(run.reason.value_or("(no reason)"), "失敗理由,\"CheckFile\\EditionFeatures.CSVの" + std::to_string(line) +
                                                     "行目: 機能「datum-03」はありません。\"\r\n");
  EXPECT_FALSE(run.ReportText().has_value());
  fs::remove_all(run.root);
  fs::remove_all(root);
}

}  // namespace
}  // namespace varnel::report
