// The PDF inspection of a 100 MB file against a plain block read of the same file, of files
// of hostile shapes, of files whose catalog lies in an object stream, and of files with one
// long token as they grow. The counters: "passes", the bytes the scan read over the file's
// size (at most 3); "faults", the page faults of one inspection (buffers taken afresh for each
// pass cost a fault per page each time where the heap gives them back to the system).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/pdf_inspect.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A file that counts the bytes read out of it.
struct CountingFile : std::filebuf {
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    const std::streamsize got = std::filebuf::xsgetn(s, n);
    taken += std::size_t(got);
    return got;
  }
  std::size_t taken = 0;
};

long PageFaults() {
  rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// Inspects the file over and over, as a run inspects one PDF after another.
void InspectCounted(benchmark::State& state, const fs::path& path) {
  const long faultsBefore = PageFaults();
  std::size_t taken = 0;
  for (auto _ : state) {
    CountingFile file;
    file.open(path, std::ios::in | std::ios::binary);
    std::istream in(&file);
    benchmark::DoNotOptimize(varnel::engine::pdf::ScanPdf(in));
    taken += file.taken;
  }
  const double size = double(fs::file_size(path));
  state.counters["passes"] = double(taken) / size / double(state.iterations());
  state.counters["faults"] = double(PageFaults() - faultsBefore) / double(state.iterations());
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}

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

void BM_InspectPdf(benchmark::State& state) { InspectCounted(state, LargePdf()); }
BENCHMARK(BM_InspectPdf)->Unit(benchmark::kMillisecond);

// A report PDF of 35 kB, as a design set holds thousands of them: the whole inspection of one
// file, opening it included.
const fs::path& SmallPdf() {
  static const varnel::bench::ScratchFolder folder("pdf_small");
  static const fs::path path = [] {
    const fs::path p = folder.path() / "report.pdf";
    std::string pdf = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>\nendobj\n";
    pdf += "2 0 obj\n<< /Type /Pages /Kids [4 0 R] /Count 1 >>\nendobj\n";
    pdf += "3 0 obj\n<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>\nendobj\n";
    std::string content = "BT /F1 12 Tf 72 760 Td (REPORT00.PDF) Tj ET\n";
    while (content.size() < 34'000) content += "%" + std::string(76, 'x') + "\n";
    pdf += "5 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream\nendobj\n";
    pdf += "trailer\n<< /Size 8 /Root 1 0 R >>\nstartxref\n0\n%%EOF\n";
    std::ofstream(p, std::ios::binary) << pdf;
    return p;
  }();
  return path;
}

void BM_InspectSmallPdf(benchmark::State& state) {
  const fs::path& path = SmallPdf();
  for (auto _ : state) {
    std::vector<varnel::engine::TPDFErrTbl> rows;
    const auto outcome = varnel::engine::InspectPdf(path, 1, "REPORT00.PDF", "100", rows);
    if (outcome.Failed()) {
      state.SkipWithError("the small report PDF was not inspected");
      return;
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(path)));
}
BENCHMARK(BM_InspectSmallPdf)->Unit(benchmark::kMicrosecond);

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

// 5 MB of object streams with the catalog and its outline in the last one: (0) streams of 20
// small objects each, as writers make them; (1) streams whose last object, a catalog, runs on
// for 3 MB (bombs): the limits of a stream and of a pass cut their inflating short, and the last
// stream is not read. Either is found within the three passes, the streams inflated in two.
std::string ObjectStreamObject(int number, int count, const std::string& head, const std::string& objects) {
  const std::string plain = head + objects;
  std::string data(compressBound(uLong(plain.size())), '\0');
  uLongf size = data.size();
  compress2(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
            uLong(plain.size()), Z_BEST_COMPRESSION);
  data.resize(size);
  return std::to_string(number) + " 0 obj\r<< /Type /ObjStm /N " + std::to_string(count) + " /First " +
         std::to_string(head.size()) + " /Filter /FlateDecode /Length " + std::to_string(size) +
         " >>\rstream\r" + data + "\rendstream\rendobj\r";
}

const fs::path& ObjectStreamPdf(int shape) {
  static const varnel::bench::ScratchFolder folder("pdf_object_streams");
  static fs::path paths[2];
  fs::path& p = paths[shape];
  if (!p.empty()) return p;
  p = folder.path() / ("object_streams_" + std::to_string(shape) + ".pdf");
  std::string head, objects;
  for (int i = 0; i < 20; ++i) {
    head += std::to_string(100 + i) + " " + std::to_string(objects.size()) + " ";
    objects += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + std::to_string(i) + " 0 R >>\r";
  }
  if (shape == 1) {
    head += "1 " + std::to_string(objects.size()) + " ";
    objects += "<< /Type /Catalog /Outlines 3 0 R" + std::string(3u << 20, ' ');
  }
  const std::string filler = ObjectStreamObject(10, shape == 1 ? 21 : 20, head, objects);
  const std::string catalog = "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>\r";
  const std::string last = ObjectStreamObject(11, 2, "1 0 3 " + std::to_string(catalog.size()) + " ",
                                              catalog + "<< /Type /Outlines /Count 3 >>\r");
  constexpr std::size_t kTarget = 5u * 1024 * 1024;
  std::string body = "%PDF-1.5\r";
  while (body.size() < kTarget - filler.size()) body += filler;
  body += last + "12 0 obj\r<< /Type /XRef /Size 13 /Root 1 0 R /W [1 2 1] /Length 0 >>\rstream\r\rendstream\rendobj\r";
  body += "startxref\r0\r%%EOF\r";
  std::ofstream(p, std::ios::binary | std::ios::trunc) << body;
  return p;
}

void BM_InspectObjectStreamPdf(benchmark::State& state) { InspectCounted(state, ObjectStreamPdf(int(state.range(0)))); }
BENCHMARK(BM_InspectObjectStreamPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One token of n bytes where the scan takes a search key out of the file, beside a stream of
// 2n bytes of the same characters: the time should grow as the file does (up to a token of
// one block; a longer one is never seen whole).
enum class LongToken { Key, Name, Encryption };

std::string Repeated(const std::string& unit, std::size_t size) {
  std::string text;
  while (text.size() < size) text += unit;
  text.resize(size);
  return text;
}

std::string LongTokenPdf(LongToken shape, std::size_t n) {
  const char* unit = shape == LongToken::Key ? "1 " : shape == LongToken::Name ? "N" : "5 ";
  const std::string filler = Repeated(unit, 2 * n);
  std::string pdf = "%PDF-1.4\r4 0 obj\r<< /Length " + std::to_string(filler.size()) + " >>\rstream\r" + filler +
                    "\rendstream\rendobj\r";
  pdf += "1 0 obj\r<< /Type /Catalog /Pages 2 0 R /Outlines ";
  if (shape == LongToken::Name) pdf += "/" + Repeated("N", n) + " ";  // a name before the reference
  pdf += "3 0 R >>\rendobj\r2 0 obj\r<< /Type /Pages /Kids [] /Count 0 >>\rendobj\r";
  pdf += "3 0 obj\r<< /Type /Outlines /First 6 0 R /Count 2 >>\rendobj\r";
  pdf += "5 0 obj\r<< /Filter /Standard /V 1 /R 2 /O <";
  if (shape == LongToken::Encryption) pdf += Repeated("0A", n);  // a long value in the dictionary
  pdf += "> /U (u) /P -44 >>\rendobj\r";
  // The references of the trailer, the catalog's as a long key, or the encryption's.
  pdf += "trailer\r<< /Size 7 /Root " + (shape == LongToken::Key ? Repeated("1 ", n) + "0 R" : "1 0 R");
  pdf += " /Encrypt " + (shape == LongToken::Encryption ? Repeated("5 ", n) + "0 R" : "5 0 R");
  return pdf + " >>\rstartxref\r0\r%%EOF\r";
}

void BM_InspectLongToken(benchmark::State& state, LongToken shape) {
  static const varnel::bench::ScratchFolder folder("pdf_long_token");
  const auto n = std::size_t(state.range(0));
  const fs::path path = folder.path() / (std::to_string(int(shape)) + "_" + std::to_string(n) + ".pdf");
  if (!fs::exists(path)) std::ofstream(path, std::ios::binary) << LongTokenPdf(shape, n);
  for (auto _ : state) {
    std::vector<varnel::engine::TPDFErrTbl> rows;
    benchmark::DoNotOptimize(varnel::engine::InspectPdf(path, 1, "long.pdf", "100", rows));
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(path)));
}
BENCHMARK_CAPTURE(BM_InspectLongToken, key, LongToken::Key)
    ->RangeMultiplier(2)->Range(128 << 10, 2 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InspectLongToken, name, LongToken::Name)
    ->RangeMultiplier(2)->Range(128 << 10, 2 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InspectLongToken, encryption, LongToken::Encryption)
    ->RangeMultiplier(2)->Range(128 << 10, 2 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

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
