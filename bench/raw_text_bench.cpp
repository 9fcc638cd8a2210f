// A raw search for a text that is not there reads the whole file, block by block: a
// checker's look for its DOCTYPE and DTD name in a management file without them. Files of
// 64 KB and 4 MB of Japanese text between ASCII tags, as a photo file holds, from the page cache.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/cp932.h"
#include "scratch_folder.h"
#include "shared/raw_scan.h"

namespace {

void BM_ContainsRawText(benchmark::State& state) {
  const varnel::bench::ScratchFolder folder("raw_text");
  const auto file = folder.path() / "PHOTO.XML";
  const std::string row = varnel::platform::Utf8ToCp932("<写真タイトル>工事完成写真その一</写真タイトル>\r\n");
  std::string bytes;
  while (bytes.size() < static_cast<std::size_t>(state.range(0))) bytes += row;
  std::ofstream(file, std::ios::binary) << bytes;
  for (auto _ : state) {
    const auto found = varnel::shared::ContainsRawText(file, "!DOCTYPE");
    if (!found || *found) state.SkipWithError("the text was found or the file not read");
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ContainsRawText)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
