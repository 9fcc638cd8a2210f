// A file read whole as its bytes, as the programs read their tables at start, the check its
// staged management files and the report program the snapshot: a small table, a list of a
// megabyte and a management file of 32 MB (a photo file of some 50,000 photos), from the page
// cache.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/cp932.h"
#include "scratch_folder.h"

namespace {

void BM_ReadFileBytes(benchmark::State& state) {
  const varnel::bench::ScratchFolder folder("file_bytes");
  const std::string file = (folder.path() / "bytes.bin").string();
  const std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
  std::ofstream(file, std::ios::binary) << bytes;
  for (auto _ : state) {
    const auto read = varnel::platform::ReadFileBytes(file);
    if (!read || read->size() != bytes.size()) state.SkipWithError("the file was not read whole");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReadFileBytes)->Arg(4 << 10)->Arg(1 << 20)->Arg(32 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
