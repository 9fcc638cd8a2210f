// The category sub-tabs of the totals view for a design set of 20,000 reports: the report and
// report-original lists, each row with the title of its report, read out of the work files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "mainwin/views/category_tabs.h"
#include "mainwin/views/totals_view.h"
#include "scratch_folder.h"
#include "shared/edition_registry.h"
#include "shared/record_layouts.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

// Fills a work folder once with the records of 20,000 reports, their originals and their titles,
// then times how long the category tabs take to fill from it. The constructor of Tabs writes the
// four record files and points the engine at their folder; the benchmark refills the same view in
// every pass and checks its row count, so a fill that loses or piles up rows is reported as an
// error.
constexpr int kFiles = 20'000;

struct Tabs {
  bench::ScratchFolder scratch{"category-tabs"};
  engine::Engine engine;
  mainwin::views::TotalsView view = mainwin::views::MakeDesignedTotalsView();

  Tabs() {
    if (shared::LoadEditions(VARNEL_BIN_DIR)) std::abort();
    const fs::path work = scratch.path() / "work";
    fs::create_directories(work / "CD");
    // Joining an empty name ends the path in a separator.
    engine.state.WorkFolder = (work / "").string();
    engine.state.CheckKind = "D";
    std::vector<shared::VersionKanriRecord> editions(2);
    editions[0].mediaNo = editions[1].mediaNo = 1;
    editions[0].xmlPath = "REPORT\\REPORT.XML";
    editions[0].edition = shared::Edition::Parse("R0603");
    editions[1].xmlPath = "INDEX_D.XML";
    editions[1].edition = shared::Edition::Parse("R0503");
    std::vector<shared::RepFileRecord> reports;
    std::vector<shared::RepOrgFileRecord> originals;
    std::vector<shared::RepTitleRecord> titles;
    for (int i = 0; i < kFiles; ++i) {
      const std::string n = std::to_string(i);
      // The index i ties a report to its original and its title, while 1 + i % 2 alternates
      // between 1 and 2: report 7 starts with 2, 7, 2 and names REPORT\REPYO_7.PDF, and its title
      // row starts with 7.
      reports.push_back({1 + i % 2, i, 1 + i % 2, 1000, "REPORT\\REPYO_" + n + ".PDF"});
      originals.push_back({1 + i % 2, i, 1 + i % 2, "REPYO_" + n + ".PDF", "ORG\\REPYO_" + n + ".DOCX"});
      titles.push_back({i, "詳細設計業務報告書 第" + n + "編", "本編"});
    }
    if (!shared::WriteRecordFile(work / "VersionKanri.BIN", editions) ||
        !shared::WriteRecordFile(work / "RepFile.BIN", reports) ||
        !shared::WriteRecordFile(work / "RepOrgFile.BIN", originals) ||
        !shared::WriteRecordFile(work / "RepTitleFile.BIN", titles)) {
      std::abort();
    }
  }
};

void BM_FillCategoryTabs(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the number
  // of iterations; the record files are written only once, before the timed loop.
  static Tabs tabs;
  for (auto _ : state) {
    mainwin::views::FillCategoryTabs(tabs.view, tabs.engine);
    if (tabs.view.Find("SGridD1")->grid.RowCount() != 2 * kFiles + 2) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_FillCategoryTabs)->Unit(benchmark::kMillisecond);

}  // namespace
