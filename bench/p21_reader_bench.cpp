// The .P21 layer-table reader on a generated 50 MB drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lister/p21_layer_table.h"

namespace {

namespace fs = std::filesystem;

// Generates a drawing of at least 50 MB in the system's temp folder and times the reading of its
// layer names. The file stays there after the run, and a later run takes it over if it is large
// enough, so a change to the generated text takes effect only once the old file is deleted.
const fs::path& LargeDrawing() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "varnel_bench_50mb.P21";
    constexpr std::size_t kTarget = 50u * 1024 * 1024;
    if (fs::exists(p) && fs::file_size(p) >= kTarget) return p;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\nENDSEC;\nDATA;\n";
    std::size_t written = 0;
    long id = 1;
    int layer = 0;
    long count = 0;
    while (written < kTarget) {
      std::string chunk;
      // Counted from 0, every 250th record declares a layer, in an SXF comment and as an entity;
      // the others are points. Record 250 has id 501 and writes #501 and #502 for C-STR-1.
      if (count++ % 250 == 0) {
        const std::string name = "C-STR-" + std::to_string(layer++);
        chunk = "/*SXF\n#" + std::to_string(id) + " = layer_feature('" + name + "','1')\nSXF*/\n#" +
                std::to_string(id + 1) + "=PRESENTATION_LAYER_ASSIGNMENT('" + name + "','\\X2\\90538DEF\\X0\\',(#" +
                std::to_string(id - 1) + "));\n";
      } else {
        chunk = "#" + std::to_string(id) + "=CARTESIAN_POINT('',(" + std::to_string(id * 0.25) + "," +
                std::to_string(id * 0.5) + "));\n";
      }
      // Steps by two, since a layer uses both id and id + 1.
      id += 2;
      out << chunk;
      written += chunk.size();
    }
    out << "ENDSEC;\nEND-ISO-10303-21;\n";
    return p;
  }();
  return path;
}

void BM_ReadP21LayerNames(benchmark::State& state) {
  const fs::path& path = LargeDrawing();
  for (auto _ : state) {
    auto list = varnel::lister::ReadP21LayerNames(path);
    benchmark::DoNotOptimize(list.names.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(path)));
}
BENCHMARK(BM_ReadP21LayerNames)->Unit(benchmark::kMillisecond);

}  // namespace
