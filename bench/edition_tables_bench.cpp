// Reading the edition tables of the program folder, as each program does once when it starts
// (the main program with the plug-ins it loads, and the report program): a fixed cost of
// every run.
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
