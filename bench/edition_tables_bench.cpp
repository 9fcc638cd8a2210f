// Reading the tables of the program folder, as each program does once when it starts (the
// main program with the plug-ins it loads, and the report program): a fixed cost of every
// run. The edition tables, the findings catalogue and the parser's reasons.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/xml_reasons.h"
#include "shared/edition_registry.h"
#include "shared/finding_catalogue.h"

namespace {

void BM_ReadEditionTables(benchmark::State& state) {
  for (auto _ : state) {
    const varnel::shared::EditionRegistryRead read = varnel::shared::ReadEditionRegistry(VARNEL_BIN_DIR);
    if (!read.registry) state.SkipWithError(read.failure.c_str());
    benchmark::DoNotOptimize(read.registry);
  }
}
BENCHMARK(BM_ReadEditionTables)->Unit(benchmark::kMicrosecond);

void BM_ReadFindingCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    const varnel::shared::FindingCatalogueRead read = varnel::shared::ReadFindingCatalogue(VARNEL_BIN_DIR);
    if (!read.catalogue) state.SkipWithError(read.failure.c_str());
    benchmark::DoNotOptimize(read.catalogue);
  }
}
BENCHMARK(BM_ReadFindingCatalogue)->Unit(benchmark::kMicrosecond);

void BM_ReadXmlReasons(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::path(VARNEL_BIN_DIR) / "CheckFile" / varnel::platform::kXmlReasonTable;
  for (auto _ : state) {
    const auto lines = varnel::platform::ReadCp932Lines(file);
    std::string failure;
    const auto table = lines ? varnel::platform::XmlReasonTable::Parse(*lines, &failure) : std::nullopt;
    if (!table) state.SkipWithError(failure.c_str());
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_ReadXmlReasons)->Unit(benchmark::kMicrosecond);

// As a program reads it when it starts: the file's bytes, decoded once and viewed by its rows.
void BM_ReadXmlReasonsFromBytes(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::path(VARNEL_BIN_DIR) / "CheckFile" / varnel::platform::kXmlReasonTable;
  for (auto _ : state) {
    const auto bytes = varnel::platform::ReadFileBytes(varnel::platform::PathToUtf8(file));
    std::string failure;
    const auto table = bytes ? varnel::platform::XmlReasonTable::ParseBytes(*bytes, &failure) : std::nullopt;
    if (!table) state.SkipWithError(failure.c_str());
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_ReadXmlReasonsFromBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
