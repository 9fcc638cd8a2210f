// Appending 100,000 rows to the result store through AppendErrRecord, with the commit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "runtime/call_context.h"
#include "shared/folder_layout.h"
#include "shared/result_store.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;

void BM_AppendErrRecord100k(benchmark::State& state) {
  const bench::ScratchFolder scratch("store");
  const std::filesystem::path& folder = scratch.path();
  for (auto _ : state) {
    state.PauseTiming();
    shared::CreateEmptyStore(folder / shared::work::kResultStore);
    runtime::CallContext ctx(runtime::PolicyOf(runtime::RuntimeEdition::H2005));
    ctx.workFolder = folder;
    ctx.checkKind = std::string(1, 'D');  // the management file gets its "1" prefix
    state.ResumeTiming();
    ctx.OpenErrData();
    for (int i = 0; i < 100000; ++i)
      ctx.AppendErrRecord({.mno = 1,
                           .fname = "INDEX_D.XML",
                           .idx = i,
                           .name = "報告書名",
                           .data = "道路詳細設計報告書",
                           .kind = 4,
                           .len = 254,
                           .errStr = "ａ",
                           .err = 2});
    ctx.CloseErrData();
    benchmark::DoNotOptimize(ctx.errCount);
  }
}
BENCHMARK(BM_AppendErrRecord100k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
