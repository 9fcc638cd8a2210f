// The PDF inspection of a 100 MB file against a plain block read of the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/pdf_inspect.h"

namespace {

namespace fs = std::filesystem;

const fs::path& LargePdf() {
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "varnel_bench_100mb.pdf";
    constexpr std::size_t kTarget = 100u * 1024 * 1024;
    if (fs::exists(p) && fs::file_size(p) >= kTarget) return p;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << "%PDF-1.6\r";
    std::string payload(64 * 1024, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = char((i * 2654435761u) >> 13);
    std::size_t written = 9;
    int object = 10;
    while (written < kTarget) {
      std::string head = std::to_string(object++) + " 0 obj\r<< /Length " + std::to_string(payload.size()) +
                         " /Filter /FlateDecode >>\rstream\r";
      out << head << payload << "\rendstream\rendobj\r";
      written += head.size() + payload.size() + 18;
    }
    out << "1 0 obj\r<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>\rendobj\r"
        << "2 0 obj\r<< /Type /Pages /Kids [] /Count 0 >>\rendobj\r"
        << "3 0 obj\r<< /Type /Outlines /First 4 0 R /Count 3 >>\rendobj\r"
        << "trailer\r<< /Size " << object << " /Root 1 0 R >>\rstartxref\r0\r%%EOF\r";
    return p;
  }();
  return path;
}

void BM_InspectPdf(benchmark::State& state) {
  const fs::path& path = LargePdf();
  for (auto _ : state) {
    std::vector<varnel::engine::TPDFErrTbl> rows;
    benchmark::DoNotOptimize(varnel::engine::InspectPdf(path, 1, "big.pdf", "5", rows));
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(path)));
}
BENCHMARK(BM_InspectPdf)->Unit(benchmark::kMillisecond);

// 5 MB (the default size limit) of the shapes that make a keyword scan rescan its text:
// end-of-file marks before the trailer, and object keys without any terminator.
const fs::path& HostilePdf(int shape) {
  static fs::path paths[2];
  fs::path& p = paths[shape];
  if (!p.empty()) return p;
  p = fs::temp_directory_path() / ("varnel_bench_hostile_" + std::to_string(shape) + ".pdf");
  constexpr std::size_t kTarget = 5u * 1024 * 1024;
  std::string body = "%PDF-1.4\r1 0 obj\r<< /Type /Catalog /Outlines 3 0 R >>\rendobj\r";
  const std::string unit = shape == 0 ? "startxref\r1234\r%%EOF\r" : "\r1 0 obj<</Root ";
  while (body.size() < kTarget - 64) body += unit;
  body += "trailer\r<< /Root 1 0 R >>\r%%EOF\r";
  std::ofstream(p, std::ios::binary | std::ios::trunc) << body;
  return p;
}

void BM_InspectHostilePdf(benchmark::State& state) {
  const fs::path& path = HostilePdf(int(state.range(0)));
  for (auto _ : state) {
    std::vector<varnel::engine::TPDFErrTbl> rows;
    benchmark::DoNotOptimize(varnel::engine::InspectPdf(path, 1, "hostile.pdf", "5", rows));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(path)));
}
BENCHMARK(BM_InspectHostilePdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  const fs::path& path = LargePdf();
  std::vector<char> block(varnel::engine::kPdfBlockSize);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::size_t total = 0;
    while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0)
      total += std::size_t(in.gcount());
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(path)));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
