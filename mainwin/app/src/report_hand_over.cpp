#include "mainwin/app/report_hand_over.h"

#include <stdexcept>
#include <system_error>
#include <vector>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "mainwin/views/report_snapshot.h"
#include "platform/process.h"
#include "platform/text_parts.h"
#include "platform/temp_folder.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

fs::path ProgramFile(const fs::path& folder, const std::string& baseName) {
#if defined(_WIN32)
  return folder / (baseName + ".exe");
#else
  return folder / baseName;
#endif
}

namespace {

bool WriteSnapshot(const engine::Engine& engine, const views::StandardsView& standards,
                   const views::TotalsView* totals) {
  std::vector<const engine::GridModel*> grids;
  for (const engine::GridModel& grid : engine.grids.grids) grids.push_back(&grid);
  try {
    return !views::MakeReportData(views::ReportSnapshotFolder(), standards, grids, totals);
  } catch (const std::runtime_error&) {
    return false;  // no safe temporary folder
  }
}

// What the report program told on its stderr, passed on to ours; its own lines ("Ostrip: …")
// joined for the failure reason.
std::string PassOnReportErrors(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::error_code ec;
  fs::remove(file, ec);
  const std::string all = text.str();
  std::fputs(all.c_str(), stderr);
  std::fflush(stderr);
  std::string reasons;
  std::istringstream lines(all);
  static constexpr std::string_view kTag = "Ostrip: ";
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(kTag)) continue;
    reasons += (reasons.empty() ? "" : " ") + line.substr(kTag.size());
  }
  return reasons;
}

}  // namespace

bool WriteReportSnapshot(const engine::Engine& engine, const views::StandardsView& standards,
                         const views::TotalsView& totals) {
  return WriteSnapshot(engine, standards, &totals);
}

bool WriteStoppedRunSnapshot(const engine::Engine& engine, const views::WorksNotes& notes) {
  return WriteSnapshot(engine, views::StoppedRunStandardsView(notes), nullptr);
}

std::string RunReportProgram(const fs::path& programFolder, const std::string& checkKind,
                             const std::string& reportPath, const std::string& shownPath) {
  const fs::path out(reportPath);
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  platform::ProcessOptions options;
  try {
    options.errorFile = platform::UserTempFolder() / "OstripErrors.txt";
  } catch (const std::runtime_error&) {
    // No private folder: the report program's stderr stays ours.
  }
  // Waits without a time limit: the report program never asks anything in batch mode.
  const auto result = platform::RunProcess(ProgramFile(programFolder, "Ostrip"),
                                           {views::kReportVersionText, checkKind, "1", reportPath}, options);
  // The report program names the path it was given; the user's own form of it is shown.
  const std::string told = platform::ReplaceAll(
      options.errorFile.empty() ? std::string() : PassOnReportErrors(options.errorFile), reportPath, shownPath);
  if (!result.started) return "レポートEXEの起動に失敗しました。" + result.error;
  if (result.exitCode != 0) {
    return "チェック結果ファイルの出力に失敗しました。" + shownPath + (told.empty() ? "" : " " + told);
  }
  if (!fs::is_regular_file(out, ec)) return "チェック結果ファイルが作成されませんでした。" + shownPath;
  return {};
}

bool StartReportProgram(const fs::path& programFolder, const std::string& checkKind) {
  return platform::StartProcess(ProgramFile(programFolder, "Ostrip"), {views::kReportVersionText, checkKind});
}

}  // namespace varnel::mainwin
