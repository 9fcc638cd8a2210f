// Appending 100,000 rows to the result store through AppendErrRecord, with the commit; with
// the rows held to a declaration of the findings (argument 1) or not (0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "runtime/call_context.h"
#include "runtime/finding_codes.h"
#include "shared/folder_layout.h"
#include "shared/result_store.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;

// About the size of a family's table.
constexpr runtime::FileCodes kCodes[] = {
    {"INDEX_D.XML", {100, 110, 115, 116, 117, 118, 120, 130, 140, 150, 160, 161, 162, 170, 171, 172, 173, 174, 180,
                     190, 200, 270, 280, 300, 320, 330, 335, 336, 340, 350, 360, 365, 370, 390, 400, 410, 420, 430}},
    {"REPORT\\REPORT.XML", {100, 110, 120, 130, 140, 150}},
    {"OPENREP\\OPENREP.XML", {100, 110, 120}},
    {"REGISTER\\REGISTER.XML", {100, 110, 111, 120, 130, 131, 132, 140, 150, 160, 165, 170, 171, 172, 173, 174, 175}},
};

// The argument picks the policy once, before the loop, so both variants append identical rows and
// differ only in whether the policy carries the declared codes.
void BM_AppendErrRecord100k(benchmark::State& state) {
  const runtime::DeclaredCodes declared{kCodes};
  const runtime::RuntimePolicy plain = runtime::PolicyOf(runtime::RuntimeEdition::H2005);
  const runtime::RuntimePolicy policy = state.range(0) != 0 ? runtime::WithCodes(plain, declared) : plain;
  const bench::ScratchFolder scratch("store");
  const std::filesystem::path& folder = scratch.path();
  for (auto _ : state) {
    state.PauseTiming();
    // The store is emptied with the clock stopped, so each iteration appends to a fresh file
    // instead of one that already holds the rows of the iteration before.
    shared::CreateEmptyStore(folder / shared::work::kResultStore);
    runtime::CallContext ctx(policy);
    ctx.workFolder = folder;
    ctx.checkKind = std::string(1, 'D');  // the management file gets its "1" prefix
    state.ResumeTiming();
    // Opening and closing stay inside the timed part, because the cost of the commit is meant to
    // be counted with the appends.
    ctx.OpenErrData();
    // Only idx changes from row to row, running from 0 to 99999.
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
// The count is fixed at 3 iterations, which makes 300,000 appends for each argument, rather than
// left to the library to choose.
BENCHMARK(BM_AppendErrRecord100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
