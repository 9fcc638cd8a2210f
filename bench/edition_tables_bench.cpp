// Reading the edition tables of the program folder, as every program and each plug-in that
// asks them does once: a fixed cost of every run, paid again per plug-in call.
#include <benchmark/benchmark.h>

#include "shared/edition_registry.h"

namespace {

void BM_ReadEditionTables(benchmark::State& state) {
  for (auto _ : state) {
    const varnel::shared::EditionRegistryRead read = varnel::shared::ReadEditionRegistry(VARNEL_BIN_DIR);
    if (!read.registry) state.SkipWithError(read.failure.c_str());
    benchmark::DoNotOptimize(read.registry);
  }
}
BENCHMARK(BM_ReadEditionTables)->Unit(benchmark::kMicrosecond);

}  // namespace
#include "platform/splitters.h"
namespace {
void BM_ReadTablesOnly(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* f : {"EditionFeatures.CSV", "XMLKanriList.CSV", "EditionGuidelines.CSV"}) {
      auto t = varnel::platform::ReadTableFile(std::filesystem::path(VARNEL_BIN_DIR) / "CheckFile" / f);
      for (auto& l : t->lines) benchmark::DoNotOptimize(varnel::platform::SplitQuotedCsv(l));
    }
  }
}
BENCHMARK(BM_ReadTablesOnly)->Unit(benchmark::kMicrosecond);
}
