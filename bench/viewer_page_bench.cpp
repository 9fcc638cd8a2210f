// The viewer's page of a large deliverable, as it draws it when the management file is
// chosen: the file read and validated, its documents found on the medium, the style sheet
// applied and the page written. Media made by bench/make_media.py: PHOTO.XML of 5,000 to
// 50,000 photos (each photo on the medium), PLAN.XML of one plan with 5,000 to 20,000
// original files and REPORT.XML of the reports of 5,000 to 20,000 documents, half of them on
// the medium. Time per page and peak memory of one page (peak_MB, in a child process);
// the time per entry stays the same as the entries grow. The reading of the photo file and
// the finding of its documents are timed on their own too: the parts of the page besides
// the style sheet; so is the reading of the photo file that tells a page shown already of
// it from one to make anew.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "child_peak.h"
#include "platform/process.h"
#include "scratch_folder.h"
#include "viewer/file_identity.h"
#include "viewer/medium_paths.h"
#include "viewer/path_rules.h"
#include "viewer/xml_select.h"
#include "viewer_page.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

struct Kind {
  const char* generator;  // the kind of medium bench/make_media.py makes
  const char* folder;
  const char* file;
  long besides;           // files of the medium beside the entries' documents
  const char* root;       // the medium's folder in what make_media.py makes
  const char* tables;     // the kind of the viewer's tables
};
constexpr Kind kPhoto{"photo", "PHOTO", "PHOTO.XML", 7, "medium", "C"};
constexpr Kind kPlan{"construction", "PLAN", "PLAN.XML", 4, "medium", "C"};
// The first of the two media, which holds half of the documents its report file lists: every
// other one is looked for and not found.
constexpr Kind kReport{"design", "REPORT", "REPORT.XML", 0, "1", "D"};

// The medium of a kind and size, made on first use. make_media.py counts every file of the
// medium: the photo medium holds seven beside the photos, the plan medium four beside the
// originals; the design media hold the documents of about that many entries between them.
const fs::path& Medium(const Kind& kind, long entries) {
  static bench::ScratchFolder scratch("viewer_page");
  static std::map<std::pair<std::string, long>, fs::path> media;
  fs::path& medium = media[{kind.generator, entries}];
  if (medium.empty()) {
    const fs::path out = scratch.path() / (std::string(kind.generator) + std::to_string(entries));
    const long files = entries + kind.besides;
    // Started with its arguments as they are, no shell between: the scratch path is no command.
    const fs::path script = fs::path(VARNEL_SOURCE_DIR) / "bench" / "make_media.py";
    platform::ProcessOptions options;
    options.outputFile = scratch.path() / (out.filename().string() + ".log");
    const platform::ProcessResult made = platform::RunProcess(
        "/usr/bin/env", {"python3", script.string(), kind.generator, std::to_string(files), out.string()}, options);
    if (!made.started || made.exitCode != 0) throw std::runtime_error("make_media.py failed: " + out.string());
    medium = out / kind.root;
  }
  return medium;
}

bool DrawPage(const fs::path& medium, const Kind& kind, const fs::path& work) {
  const viewer::DisplayPage page = bench::MakeViewerPage(QUILLMAR_DIR, medium, kind.folder, kind.file, work, kind.tables);
  return !page.links.Empty() && fs::file_size(page.page) > 0;
}

void Measure(benchmark::State& state, const Kind& kind) {
  const long entries = state.range(0);
  const fs::path& medium = Medium(kind, entries);
  bench::ScratchFolder work("viewer_page_work");
  bool drawn = false;
  for (auto _ : state) drawn = DrawPage(medium, kind, work.path());
  if (!drawn) state.SkipWithError("the page was not drawn with its links");
  state.SetItemsProcessed(std::int64_t(state.iterations()) * entries);
  state.counters["peak_MB"] = bench::ChildPeakMegabytes([&] { DrawPage(medium, kind, work.path()); });
}

// The reading alone, the part of the page the display conversion starts from.
void BM_PhotoRead(benchmark::State& state) {
  const fs::path xml = Medium(kPhoto, state.range(0)) / kPhoto.folder / kPhoto.file;
  for (auto _ : state) benchmark::DoNotOptimize(viewer::LoadManagementXml(xml).ok());
  state.counters["peak_MB"] = bench::ChildPeakMegabytes([&] { (void)viewer::LoadManagementXml(xml).ok(); });
}

// The documents of the photos found on the medium, which the page links to.
void BM_PhotoLinks(benchmark::State& state) {
  const fs::path& medium = Medium(kPhoto, state.range(0));
  const viewer::MediumFiles files(viewer::WithTrailingSeparator(medium.string()));
  for (auto _ : state) {
    state.PauseTiming();
    platform::XmlParseResult parsed = viewer::LoadManagementXml(medium / kPhoto.folder / kPhoto.file);
    state.ResumeTiming();
    benchmark::DoNotOptimize(viewer::AddPathAttributes(xmlDocGetRootElement(parsed.document.get()), viewer::PathRules::Photo,
                                                       kPhoto.file, (medium / kPhoto.folder).string(), files));
  }
}

// The same for a page whose rows give their photos' items their paths: found all before the
// page is drawn, each photo's given as its row is drawn, and every link found again by the
// viewer as the page's links are clicked.
void BM_PhotoRowLinks(benchmark::State& state) {
  const fs::path& medium = Medium(kPhoto, state.range(0));
  const viewer::MediumFiles files(viewer::WithTrailingSeparator(medium.string()));
  bool found = true;
  for (auto _ : state) {
    state.PauseTiming();
    platform::XmlParseResult parsed = viewer::LoadManagementXml(medium / kPhoto.folder / kPhoto.file);
    xmlNodePtr root = xmlDocGetRootElement(parsed.document.get());
    state.ResumeTiming();
    viewer::PagePaths paths = viewer::AddPathAttributes(root, viewer::PathRules::Photo, kPhoto.file,
                                                        (medium / kPhoto.folder).string(), files, {"写真情報"});
    for (xmlNodePtr entry = root->children; entry != nullptr; entry = entry->next) paths.GiveEntry(entry);
    for (std::size_t i = 0; i < paths.links.Count(); ++i) found = paths.links.Contains(paths.links.At(i)) && found;
    state.PauseTiming();  // the document goes untimed
    parsed.document = platform::XmlDocument();
    state.ResumeTiming();
  }
  if (!found) state.SkipWithError("a link of the page was not found again");
}

// The identity of the photo file (its size, time and every byte's digest), taken at each
// activation before the page is made.
void BM_PhotoIdentity(benchmark::State& state) {
  const fs::path& medium = Medium(kPhoto, state.range(0));
  bool read = false;
  for (auto _ : state) read = viewer::IdentityOf(medium, medium / kPhoto.folder / kPhoto.file).has_value();
  if (!read) state.SkipWithError("the photo file was not read");
}

void BM_PhotoPage(benchmark::State& s) { Measure(s, kPhoto); }
void BM_PlanPage(benchmark::State& s) { Measure(s, kPlan); }
void BM_ReportPage(benchmark::State& s) { Measure(s, kReport); }

BENCHMARK(BM_PhotoRead)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PhotoLinks)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PhotoRowLinks)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PhotoIdentity)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoPage)->Arg(5'000)->Arg(20'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanPage)->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportPage)->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
