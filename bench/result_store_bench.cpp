// Appending the findings of a large run to the result store in one transaction, and reading
// them back: from the file, or through the connection the run holds open.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "shared/result_store.h"

namespace {

namespace fs = std::filesystem;

varnel::shared::ErrDataRow PhotoRow() {
  varnel::shared::ErrDataRow row;
  row.mno = 1;
  row.fname = "1PHOTO\\PHOTO.XML";
  row.name = "写真ファイル名";
  row.data = "P0000001.JPG 施工状況写真 ＡＢＣ";
  row.kind = 4;
  row.len = 254;
  row.err = 3;
  return row;
}

// Arguments: rows, and 1 to write through the store a run holds open and lends.
void BM_AppendRows(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "varnel-result-store-bench.cds";
  const int rows = static_cast<int>(state.range(0));
  const bool lent = state.range(1) != 0;
  varnel::shared::ErrDataRow row = PhotoRow();
  for (auto _ : state) {
    state.PauseTiming();
    varnel::shared::CreateEmptyStore(file);
    auto held = lent ? varnel::shared::ResultStore::Open(file) : nullptr;
    std::optional<varnel::shared::ResultStore::Loan> loan;
    if (held) loan.emplace(*held);
    state.ResumeTiming();
    auto writer = varnel::shared::ResultStoreWriter::Open(file);
    for (int i = 0; i < rows; ++i) {
      row.idx = i;
      writer->Append(row);
    }
    if (!writer->Commit()) state.SkipWithError("rows not saved");
    state.PauseTiming();
    writer.reset();
    loan.reset();
    held.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  fs::remove(file);
}
BENCHMARK(BM_AppendRows)->Args({1, 0})->Args({1, 1})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// Arguments: rows, and 1 to read through an open store.
void BM_ReadRows(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "varnel-result-store-read-bench.cds";
  const int rows = static_cast<int>(state.range(0));
  varnel::shared::CreateEmptyStore(file);
  {
    varnel::shared::ErrDataRow row = PhotoRow();
    auto writer = varnel::shared::ResultStoreWriter::Open(file);
    for (int i = 0; i < rows; ++i) {
      row.idx = i;
      writer->Append(row);
    }
    writer->Commit();
  }
  const auto store = state.range(1) != 0 ? varnel::shared::ResultStore::Open(file) : nullptr;
  for (auto _ : state) {
    auto read = store ? store->ReadAllRows() : varnel::shared::ReadAllRows(file);
    if (!read || read->size() != static_cast<std::size_t>(rows)) state.SkipWithError("rows not read back");
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  fs::remove(file);
}
BENCHMARK(BM_ReadRows)->Args({0, 0})->Args({0, 1})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
