// Reading the result store into the element-contents list, with equal findings folded.
// The folding must stay linear in the number of rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/findings.h"
#include "shared/folder_layout.h"
#include "shared/result_store.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;

// Writes a result store of a given number of rows into a scratch folder and times its loading into
// the elements grid. Scratch prepares the engine's folders and check kind, two message tables that
// hold only a header line and an end mark, and the committed rows. It is built anew for each call
// of the benchmark, outside the timed loop.
struct Scratch {
  bench::ScratchFolder folder{"fold_bench"};
  std::filesystem::path root = folder.path();
  engine::Engine engine;
  explicit Scratch(int rows) {
    std::filesystem::create_directories(root / "prog" / "CheckFile");
    std::filesystem::create_directories(shared::work::FolderIn(root / "temp"));
    for (const char* table : {"ErrMsg.CSV", "TaisyoMsg.CSV"}) {
      std::ofstream(root / "prog" / "CheckFile" / table) << "h\r\n[EOF]\r\n";
    }
    engine.programFolder = root / "prog";
    engine.state.TempFolder = (root / "temp").string() + "/";
    engine.state.WorkFolder = shared::work::FolderIn(root / "temp").string() + "/";
    engine.state.CheckKind = "C";
    const auto store = engine.WorkPath(shared::work::kResultStore);
    shared::CreateEmptyStore(store);
    auto writer = shared::ResultStoreWriter::Open(store);
    for (int i = 0; i < rows; ++i) {
      shared::ErrDataRow r;
      r.mno = 1;
      r.fname = "PHOTO\\PHOTO.XML";
      r.idx = i;
      r.name = "写真ファイル名";
      // Values repeat after 97 rows and codes after 3, so a pair of both returns after 291: rows 0
      // and 291 both hold P0 and 1. The number of different pairs thus stays at 291 however many
      // rows there are.
      r.data = "P" + std::to_string(i % 97);  // every value repeats
      r.err = 1 + i % 3;
      writer->Append(r);
    }
    writer->Commit();
  }
};

void BM_LoadErrorDataToGrid(benchmark::State& state) {
  Scratch scratch(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::LoadErrorDataToGrid(scratch.engine);
    benchmark::DoNotOptimize(scratch.engine.grids[engine::kGridElements].RowCount());
  }
  state.SetComplexityN(state.range(0));
}
// The sizes are 1,024, 4,096, 16,384 and 65,536 rows.
BENCHMARK(BM_LoadErrorDataToGrid)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
