// Appending the findings of a large run to the result store in one transaction.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "shared/result_store.h"

namespace {

void BM_AppendRows(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / "varnel-result-store-bench.cds";
  const int rows = static_cast<int>(state.range(0));
  varnel::shared::ErrDataRow row;
  row.mno = 1;
  row.fname = "1PHOTO\\PHOTO.XML";
  row.name = "写真ファイル名";
  row.data = "P0000001.JPG 施工状況写真 ＡＢＣ";
  row.kind = 4;
  row.len = 254;
  row.err = 3;
  for (auto _ : state) {
    state.PauseTiming();
    varnel::shared::CreateEmptyStore(file);
    state.ResumeTiming();
    auto writer = varnel::shared::ResultStoreWriter::Open(file);
    for (int i = 0; i < rows; ++i) {
      row.idx = i;
      writer->Append(row);
    }
    writer->Commit();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  fs::remove(file);
}
BENCHMARK(BM_AppendRows)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
