#include "mainwin/app/report_hand_over.h"

#include <stdexcept>
#include <system_error>
#include <vector>

#include "mainwin/views/report_snapshot.h"
#include "platform/process.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

fs::path ProgramFile(const fs::path& folder, const std::string& baseName) {
#if defined(_WIN32)
  return folder / (baseName + ".exe");
#else
  return folder / baseName;
#endif
}

bool WriteReportSnapshot(const engine::Engine& engine, const views::StandardsView& standards,
                         const views::TotalsView& totals) {
  std::vector<const engine::GridModel*> grids;
  for (const engine::GridModel& grid : engine.grids.grids) grids.push_back(&grid);
  try {
    return !views::MakeReportData(views::ReportSnapshotFolder(), standards, grids, totals);
  } catch (const std::runtime_error&) {
    return false;  // no safe temporary folder
  }
}

std::string RunReportProgram(const fs::path& programFolder, const std::string& checkKind,
                             const std::string& reportPath) {
  const fs::path out(reportPath);
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  // Waits without a time limit: the report program never asks anything in batch mode.
  const auto result = platform::RunProcess(ProgramFile(programFolder, "Ostrip"),
                                           {views::kReportVersionText, checkKind, "1", reportPath});
  if (!result.started) return "レポートEXEの起動に失敗しました。" + result.error;
  if (result.exitCode != 0) return "チェック結果ファイルの出力に失敗しました。" + reportPath;
  if (!fs::is_regular_file(out, ec)) return "チェック結果ファイルが作成されませんでした。" + reportPath;
  return {};
}

bool StartReportProgram(const fs::path& programFolder, const std::string& checkKind) {
  return platform::StartProcess(ProgramFile(programFolder, "Ostrip"), {views::kReportVersionText, checkKind});
}

}  // namespace varnel::mainwin
