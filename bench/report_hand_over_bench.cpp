// The hand-over of a run's results to the report program, as the batch run makes it for a
// design set of 20,000 files: the main program writes the snapshot of its result lists and
// summary views, the report program reads it into its holders and writes the CSV report. The
// lists are those of such a run: a few hundred findings, and one file-presence row per file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/grid_model.h"
#include "mainwin/views/report_snapshot.h"
#include "mainwin/views/standards_view.h"
#include "mainwin/views/totals_view.h"
#include "report/csv_output.h"
#include "report/holders.h"
#include "report/snapshot_loading.h"
#include "scratch_folder.h"
#include "shared/edition_registry.h"
#include "shared/finding_catalogue.h"
#include "shared/folder_layout.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

constexpr int kFiles = 20'000;
constexpr int kFindings = 300;

// One result list of the run: its heading and its rows.
engine::GridModel ResultGrid(std::size_t tab, int rows) {
  engine::GridModel grid;
  const auto& layout = shared::snapshot::kResultGrids[tab];
  grid.cells.emplace_back(layout.columns.begin(), layout.columns.end());
  if (rows == 0) {
    grid.cells.push_back({"【正常】正常に終了しました。"});
    grid.cells.front().resize(1);
    grid.cells.front()[0] = "メッセージ";
    grid.SetId(1, "RUN/NORMAL_END");
    return grid;
  }
  for (int i = 0; i < rows; ++i) {
    std::vector<std::string> row(layout.columns.size());
    row[0] = "1";
    if (row.size() > 1) row[1] = "REPORT\\REPORT.XML";
    if (row.size() > 2) row[2] = "<報告書ファイル名>";
    if (row.size() > 3) row[3] = "REPYO_" + std::to_string(i) + ".PDF";
    row[layout.messageColumn] = "【エラー】報告書ファイルが存在しません。";
    if (row.size() > 5) row[5] = "報告書ファイルを格納してください。";
    grid.AddRow(std::move(row), "REPORT\\REPORT.XML/120");
  }
  return grid;
}

struct HandOver {
  bench::ScratchFolder scratch{"report-hand-over"};
  fs::path temp = scratch.path();
  mainwin::views::StandardsView standards = mainwin::views::MakeDesignedStandardsView();
  std::vector<engine::GridModel> results;
  mainwin::views::TotalsView totals = mainwin::views::MakeDesignedTotalsView();

  HandOver() {
    if (shared::LoadEditions(VARNEL_BIN_DIR) || shared::LoadFindings(VARNEL_BIN_DIR) ||
        shared::LoadFindingSeverities(VARNEL_BIN_DIR)) {
      std::abort();
    }
    for (std::size_t tab = 0; tab < shared::snapshot::kResultGrids.size(); ++tab) {
      results.push_back(ResultGrid(tab, tab == 2 ? kFindings : 0));
    }
    // The reports' file-presence list: one row per file of the two media.
    auto& reports = totals.Find("SGridD1")->grid.cells;
    const auto spare = reports.back();
    reports.pop_back();
    for (int i = 0; i < kFiles; ++i) {
      reports.push_back({std::to_string(1 + i % 2), "報告書オリジナルファイル", "詳細設計業務報告書", "",
                         "REPYO_" + std::to_string(i) + ".PDF", "○"});
    }
    reports.push_back(spare);
    fs::create_directories(temp / "ChkData");
    fs::create_directories(temp / "work");
  }
  bool Write() const {
    std::vector<const engine::GridModel*> grids;
    for (const auto& grid : results) grids.push_back(&grid);
    return !mainwin::views::MakeReportData(temp / "ChkData", standards, grids, &totals);
  }
  // The batch run's CSV report reads the lists in CP932; the UTF-8 form is the one of the pages
  // and the window, which the CSV report read too before, converting them back as it wrote.
  report::ReportHolders Read(report::GridText form = report::GridText::Cp932) const {
    report::ReportHolders holders = report::MakeDesignedHolders();
    report::LoadSnapshot(holders, temp / "ChkData", form);
    return holders;
  }
  bool Report(const report::ReportHolders& holders) const {
    report::CsvInput input;
    input.holders = &holders;
    input.versionText = "21.0.0";
    input.checkKind = "D";
    input.workFolder = temp / "work";
    input.date = {2026, 1, 1};
    return report::CSVOUT(temp / "report.csv", input, nullptr);
  }
};

HandOver& Fixture() {
  static HandOver handOver;
  return handOver;
}

// The main program's part: the snapshot files.
void BM_WriteSnapshot(benchmark::State& state) {
  HandOver& h = Fixture();
  for (auto _ : state) {
    if (!h.Write()) state.SkipWithError("snapshot not written");
  }
}
BENCHMARK(BM_WriteSnapshot)->Unit(benchmark::kMillisecond);

// The report program's part: the snapshot read into the holders, then the CSV file; the lists
// read in CP932 (0, the batch run's) or as UTF-8 (1).
void BM_ReadSnapshotAndWriteCsv(benchmark::State& state) {
  HandOver& h = Fixture();
  const report::GridText form = state.range(0) == 0 ? report::GridText::Cp932 : report::GridText::Utf8;
  for (auto _ : state) {
    state.PauseTiming();
    h.Write();
    state.ResumeTiming();
    const report::ReportHolders holders = h.Read(form);
    if (!h.Report(holders)) state.SkipWithError("report not written");
  }
}
BENCHMARK(BM_ReadSnapshotAndWriteCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole hand-over, as the batch run makes it.
void BM_HandOver(benchmark::State& state) {
  HandOver& h = Fixture();
  for (auto _ : state) {
    h.Write();
    if (!h.Report(h.Read())) state.SkipWithError("report not written");
  }
}
BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond);

}  // namespace
