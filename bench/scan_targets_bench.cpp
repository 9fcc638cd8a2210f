// The files the outside scan examines on a construction medium of many boring logs
// (BORING\DATA\BED0001.XML …, a series of the table, which names it once per edition),
// looked up as the check run's judgement does, in the pass's folder listings, and without
// them, as Morvath did.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/kanri_list.h"
#include "engine/management_scan.h"
#include "platform/listing_cache.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

struct Medium {
  bench::ScratchFolder scratch{"scan_targets"};
  fs::path medium = scratch.path() / "medium";
  std::vector<engine::KanriListRow> table;

  explicit Medium(int logs) {
    fs::create_directories(medium / "BORING" / "DATA");
    std::ofstream(medium / "INDEX_C.XML") << "<constdata/>";
    std::ofstream(medium / "BORING" / "BORING.XML") << "<boringdata/>";
    for (int i = 1; i <= logs; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "BED%04d.XML", i);
      std::ofstream(medium / "BORING" / "DATA" / name) << "<x/>";
    }
    auto rows = engine::ReadKanriList(fs::path(VARNEL_BIN_DIR) / "CheckFile" / "XMLKanriList.CSV");
    if (!rows) std::abort();
    table = std::move(*rows);
  }
};

// Arguments: the boring logs, and whether the folders are listed once for the pass (1).
void BM_ScanTargets(benchmark::State& state) {
  const Medium m(static_cast<int>(state.range(0)));
  std::size_t files = 0;
  for (auto _ : state) {
    platform::ListingCache listing;
    if (state.range(1) != 0) listing.Hold();
    files = engine::ScanTargets(m.medium, m.table, &listing).size();
    benchmark::DoNotOptimize(files);
  }
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_ScanTargets)->Args({100, 0})->Args({100, 1})->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
