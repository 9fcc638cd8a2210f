// Every pass over a management XML against the shapes that once made one of them slow or
// large, at growing sizes: time per byte (bytes_per_second) and peak memory (peak_MB, one
// run in a child process) should stay flat as the file grows.
//   blank lines after the declaration (the raw element scan, the DTD-version scan, both parses),
//   a text stretch after an opening tag (the raw element scan),
//   blanks before and after the root element (both parses: over their limit at the largest size),
//   one element with many attributes (both parses: past the limit, in bounded time),
//   many attribute declarations for one element (both parses, validating too: past the limit),
//   content models of many particles (the validating parse: past the DTD's limit),
//   references to one entity (both parses and the viewer's reading: past the entity limit).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "child_peak.h"
#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/xml.h"
#include "scratch_folder.h"
#include "shared/raw_scan.h"
#include "viewer/xml_select.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

enum Shape {
  kBlankLinesAfterDecl,
  kStretchAfterOpenTag,
  kBlanksAroundRoot,
  kManyAttributes,
  kDeclaredAttributes,
  kContentModels,
  kEntityReferences,
};

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";

std::string Bytes(Shape shape, std::size_t size) {
  const std::string tail = platform::Utf8ToCp932("<適用要領基準>土木202003-01</適用要領基準>");
  switch (shape) {
    case kBlankLinesAfterDecl: {
      std::string lines;
      while (lines.size() < size) lines += "\r\n";
      return kDecl + lines + "<plandata DTD_version=\"05\">" + tail + "</plandata>\r\n";
    }
    case kStretchAfterOpenTag:
      return kDecl + "<plandata>" + std::string(size, 'x') + tail + "</plandata>\r\n";
    case kBlanksAroundRoot: {
      const std::string blanks(size / 2, '\n');
      return kDecl + blanks + "<plandata>" + tail + "</plandata>" + blanks;
    }
    case kManyAttributes: {
      std::string attributes;
      for (int i = 0; attributes.size() < size; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
      return kDecl + "<plandata" + attributes + ">" + tail + "</plandata>\r\n";
    }
    case kDeclaredAttributes: {
      std::string declarations;
      for (int i = 0; declarations.size() < size; ++i) declarations += " a" + std::to_string(i) + " CDATA \"1\"";
      return kDecl + "<!DOCTYPE plandata [<!ELEMENT plandata ANY><!ATTLIST plandata" + declarations + ">]>\r\n<plandata>" +
             tail + "</plandata>\r\n";
    }
    case kContentModels: {
      // Models of 100 optional particles each (under the limit of one), as many as fit.
      std::string model;
      for (int i = 0; i < 100; ++i) model += (i ? ",a?" : "a?");
      std::string declarations;
      std::string elements;
      for (int i = 0; declarations.size() < size; ++i) {
        declarations += "<!ELEMENT e" + std::to_string(i) + " (" + model + ")>";
        elements += "<e" + std::to_string(i) + "/>";
      }
      return kDecl + "<!DOCTYPE plandata [<!ELEMENT plandata ANY><!ELEMENT a EMPTY>" + declarations + "]>\r\n<plandata>" +
             elements + "</plandata>\r\n";
    }
    case kEntityReferences: {
      std::string references;
      while (references.size() < size) references += "&e;";
      return kDecl + "<!DOCTYPE plandata [<!ELEMENT plandata ANY><!ENTITY e \"" + std::string(65536, 'e') +
             "\">]>\r\n<plandata>" + references + tail + "</plandata>\r\n";
    }
  }
  return {};
}

// One file per shape and size, written on first use.
const fs::path& File(Shape shape, std::size_t size) {
  static bench::ScratchFolder scratch("xml_shapes");
  static std::map<std::pair<int, std::size_t>, fs::path> files;
  fs::path& file = files[{shape, size}];
  if (file.empty()) {
    file = scratch.path() / (std::to_string(shape) + "_" + std::to_string(size) + ".XML");
    std::ofstream(file, std::ios::binary) << Bytes(shape, size);
  }
  return file;
}

void Measure(benchmark::State& state, Shape shape, const std::function<void(const fs::path&)>& pass) {
  const fs::path& file = File(shape, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) pass(file);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(file)));
  state.counters["peak_MB"] = bench::ChildPeakMegabytes([&] { pass(file); });
}

void ElementScan(const fs::path& file) {
  benchmark::DoNotOptimize(shared::ScanElementText(file, "適用要領基準").value.size());
}
void DtdVersionScan(const fs::path& file) { benchmark::DoNotOptimize(shared::DtdVersionOf(file, false, true).size()); }
void DocumentParse(const fs::path& file) {
  platform::XmlParseOptions options;
  options.loadDtd = false;
  options.validate = false;
  benchmark::DoNotOptimize(platform::ParseXmlFile(file, options).wellFormed);
}
void ValidatingParse(const fs::path& file) {
  platform::XmlParseOptions options;
  options.allowedEntityRoots = {file.parent_path()};
  benchmark::DoNotOptimize(platform::ParseXmlFile(file, options).wellFormed);
}
void ViewerLoad(const fs::path& file) { benchmark::DoNotOptimize(viewer::LoadManagementXml(file).ok()); }
void StreamedParse(const fs::path& file) {
  platform::MediumFileReader reader(file.parent_path(), file);
  benchmark::DoNotOptimize(platform::StreamXmlFile(reader, file).wellFormed);
}

void BM_ElementScan_BlankLinesAfterDecl(benchmark::State& s) { Measure(s, kBlankLinesAfterDecl, ElementScan); }
void BM_ElementScan_StretchAfterOpenTag(benchmark::State& s) { Measure(s, kStretchAfterOpenTag, ElementScan); }
void BM_DtdVersionScan_BlankLinesAfterDecl(benchmark::State& s) { Measure(s, kBlankLinesAfterDecl, DtdVersionScan); }
void BM_DocumentParse_BlankLinesAfterDecl(benchmark::State& s) { Measure(s, kBlankLinesAfterDecl, DocumentParse); }
void BM_DocumentParse_BlanksAroundRoot(benchmark::State& s) { Measure(s, kBlanksAroundRoot, DocumentParse); }
void BM_DocumentParse_ManyAttributes(benchmark::State& s) { Measure(s, kManyAttributes, DocumentParse); }
void BM_DocumentParse_DeclaredAttributes(benchmark::State& s) { Measure(s, kDeclaredAttributes, DocumentParse); }
void BM_DocumentParse_EntityReferences(benchmark::State& s) { Measure(s, kEntityReferences, DocumentParse); }
void BM_ValidatingParse_DeclaredAttributes(benchmark::State& s) { Measure(s, kDeclaredAttributes, ValidatingParse); }
void BM_ValidatingParse_ContentModels(benchmark::State& s) { Measure(s, kContentModels, ValidatingParse); }
void BM_ViewerLoad_EntityReferences(benchmark::State& s) { Measure(s, kEntityReferences, ViewerLoad); }
void BM_StreamedParse_BlanksAroundRoot(benchmark::State& s) { Measure(s, kBlanksAroundRoot, StreamedParse); }
void BM_StreamedParse_DeclaredAttributes(benchmark::State& s) { Measure(s, kDeclaredAttributes, StreamedParse); }
void BM_StreamedParse_EntityReferences(benchmark::State& s) { Measure(s, kEntityReferences, StreamedParse); }
void BM_StreamedParse_ManyAttributes(benchmark::State& s) { Measure(s, kManyAttributes, StreamedParse); }

// 1 MB to 64 MB; the parses' blank runs pass their 10 MB limit at the largest sizes.
#define VARNEL_SIZES ->RangeMultiplier(4)->Range(1 << 20, 64 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ElementScan_BlankLinesAfterDecl) VARNEL_SIZES;
BENCHMARK(BM_ElementScan_StretchAfterOpenTag) VARNEL_SIZES;
BENCHMARK(BM_DtdVersionScan_BlankLinesAfterDecl) VARNEL_SIZES;
BENCHMARK(BM_DocumentParse_BlankLinesAfterDecl) VARNEL_SIZES;
BENCHMARK(BM_DocumentParse_BlanksAroundRoot) VARNEL_SIZES;
BENCHMARK(BM_DocumentParse_ManyAttributes) VARNEL_SIZES;
BENCHMARK(BM_DocumentParse_DeclaredAttributes) VARNEL_SIZES;
BENCHMARK(BM_DocumentParse_EntityReferences) VARNEL_SIZES;
BENCHMARK(BM_ValidatingParse_DeclaredAttributes) VARNEL_SIZES;
BENCHMARK(BM_ValidatingParse_ContentModels) VARNEL_SIZES;
BENCHMARK(BM_ViewerLoad_EntityReferences) VARNEL_SIZES;
BENCHMARK(BM_StreamedParse_BlanksAroundRoot) VARNEL_SIZES;
BENCHMARK(BM_StreamedParse_DeclaredAttributes) VARNEL_SIZES;
BENCHMARK(BM_StreamedParse_EntityReferences) VARNEL_SIZES;
BENCHMARK(BM_StreamedParse_ManyAttributes) VARNEL_SIZES;

}  // namespace
