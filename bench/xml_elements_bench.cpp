// Management XMLs of millions of elements, as the outside scan (streamed parse), the checks
// (validating parse) and the viewer read them: time, peak memory (peak_MB, one run in a
// child process) and that peak against the file's size (peak_per_byte).
//   one-character elements (<e>x</e>) at 1, 2 and 5 million: over the limits within the
//   first megabytes, their tree would need about 30 times the file;
//   photo records (22 elements a photo, every value written) at 1, 2 and 5 million
//   elements: read whole up to the limit of 2 million elements, over it at 5 million;
//   the PHOTO.XML of 50,000 photos: read whole, its tree within 8 times the file;
//   references to a one-letter entity of the internal subset in one value, 100,000 (the
//   limit: read whole) and 10 million (a file of 30 MB within every other limit, over the
//   limit of references within its first megabyte).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "child_peak.h"
#include "photo_file.h"
#include "platform/medium_file.h"
#include "platform/xml.h"
#include "scratch_folder.h"
#include "viewer/xml_select.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

enum Shape { kTinyElements, kPhotoRecords, kReferences };

void WriteFile(const fs::path& file, Shape shape, long elements) {
  if (shape == kPhotoRecords) {
    platform::testing::WritePhotoFile(file, (elements - platform::testing::kElementsBesidePhotos) /
                                    platform::testing::kElementsPerPhoto);
    return;
  }
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
  if (shape == kReferences) {
    out << "<!DOCTYPE plandata [<!ELEMENT plandata (e)><!ELEMENT e (#PCDATA)><!ENTITY a \"x\">]>\r\n<plandata><e>";
    for (long i = 0; i < elements; ++i) out << "&a;";
    out << "</e></plandata>\r\n";
    return;
  }
  out << "<plandata>";
  for (long i = 0; i < elements; ++i) out << "<e>x</e>";
  out << "</plandata>\r\n";
}

// One file per shape and count, written on first use, the photo DTD beside it.
const fs::path& File(Shape shape, long elements) {
  static bench::ScratchFolder scratch("xml_elements");
  static std::map<std::pair<int, long>, fs::path> files;
  fs::path& file = files[{shape, elements}];
  if (file.empty()) {
    const fs::path photo = fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction-drawings" / "medium" / "PHOTO";
    fs::copy_file(photo / "PHOTO05.DTD", scratch.path() / "PHOTO05.DTD", fs::copy_options::skip_existing);
    file = scratch.path() / (std::to_string(shape) + "_" + std::to_string(elements) + ".XML");
    WriteFile(file, shape, elements);
  }
  return file;
}

void Measure(benchmark::State& state, Shape shape, long elements, const std::function<bool(const fs::path&)>& pass) {
  const fs::path& file = File(shape, elements);
  bool read = false;
  for (auto _ : state) read = pass(file);
  const double megabytes = double(fs::file_size(file)) / double(1 << 20);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(file)));
  const double peak = bench::ChildPeakMegabytes([&] { pass(file); });
  state.counters["file_MB"] = megabytes;
  state.counters["peak_MB"] = peak;
  state.counters["peak_per_byte"] = peak / megabytes;
  state.counters["read_whole"] = read ? 1 : 0;
}

bool StreamedParse(const fs::path& file) {
  platform::MediumFileReader reader(file.parent_path(), file);
  return platform::StreamXmlFile(reader, file).wellFormed;
}
bool ValidatingParse(const fs::path& file) {
  platform::XmlParseOptions options;
  options.allowedEntityRoots = {file.parent_path()};
  return platform::ParseXmlFile(file, options).wellFormed;
}
bool ViewerLoad(const fs::path& file) { return viewer::LoadManagementXml(file).ok(); }

void BM_StreamedParse_TinyElements(benchmark::State& s) { Measure(s, kTinyElements, s.range(0), StreamedParse); }
void BM_ValidatingParse_TinyElements(benchmark::State& s) { Measure(s, kTinyElements, s.range(0), ValidatingParse); }
void BM_ViewerLoad_TinyElements(benchmark::State& s) { Measure(s, kTinyElements, s.range(0), ViewerLoad); }
void BM_StreamedParse_References(benchmark::State& s) { Measure(s, kReferences, s.range(0), StreamedParse); }
void BM_ValidatingParse_References(benchmark::State& s) { Measure(s, kReferences, s.range(0), ValidatingParse); }
void BM_ViewerLoad_References(benchmark::State& s) { Measure(s, kReferences, s.range(0), ViewerLoad); }
void BM_StreamedParse_PhotoRecords(benchmark::State& s) { Measure(s, kPhotoRecords, s.range(0), StreamedParse); }
void BM_ValidatingParse_PhotoRecords(benchmark::State& s) { Measure(s, kPhotoRecords, s.range(0), ValidatingParse); }
void BM_ViewerLoad_PhotoRecords(benchmark::State& s) { Measure(s, kPhotoRecords, s.range(0), ViewerLoad); }

#define VARNEL_ELEMENTS ->Arg(1'000'000)->Arg(2'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)
constexpr long kElementsOf50000Photos =
    50'000 * platform::testing::kElementsPerPhoto + platform::testing::kElementsBesidePhotos;
#define VARNEL_PHOTOS_50000 ->Arg(kElementsOf50000Photos)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_StreamedParse_TinyElements) VARNEL_ELEMENTS;
BENCHMARK(BM_ValidatingParse_TinyElements) VARNEL_ELEMENTS;
BENCHMARK(BM_ViewerLoad_TinyElements) VARNEL_ELEMENTS;
#define VARNEL_REFERENCES ->Arg(100'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_StreamedParse_References) VARNEL_REFERENCES;
BENCHMARK(BM_ValidatingParse_References) VARNEL_REFERENCES;
BENCHMARK(BM_ViewerLoad_References) VARNEL_REFERENCES;
BENCHMARK(BM_StreamedParse_PhotoRecords) VARNEL_ELEMENTS VARNEL_PHOTOS_50000;
BENCHMARK(BM_ValidatingParse_PhotoRecords) VARNEL_ELEMENTS VARNEL_PHOTOS_50000;
BENCHMARK(BM_ViewerLoad_PhotoRecords) VARNEL_ELEMENTS VARNEL_PHOTOS_50000;

}  // namespace
