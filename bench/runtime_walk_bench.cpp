// The element walk over a generated 10 MB management XML: alone (its own cost per element
// and text) and with the generic check (names unique per element, subtitles repeated).
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp932.h"
#include "platform/xml.h"
#include "runtime/call_context.h"
#include "runtime/generic_check.h"
#include "runtime/xml_walk.h"
#include "shared/folder_layout.h"
#include "shared/result_store.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;

struct Fixture {
  bench::ScratchFolder scratch{"walk"};
  // Members are initialised in the order of their declaration, so scratch must stay above folder,
  // which takes its path from it.
  std::filesystem::path folder = scratch.path();
  platform::XmlParseResult parsed;
  int elements = 0;

  Fixture() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<設計業務管理ファイル>\n";
    // The size is measured on the UTF-8 text, where a Japanese character mostly takes three bytes
    // against two in CP932, so the file on disk comes out smaller than 10 MB. The counter makes
    // each report name unique, while file names start again after 1000 records: record 1000 gives
    // REPORT0.PDF, as record 0 does.
    for (int i = 0; xml.size() < 10u * 1024 * 1024; ++i) {
      xml += "<報告書ファイル情報><報告書名>道路詳細設計報告書第" + std::to_string(i) +
             "編</報告書名><報告書副題>ａｂｃ</報告書副題><報告書ファイル名>REPORT" + std::to_string(i % 1000) +
             ".PDF</報告書ファイル名><報告書ファイル日本語名></報告書ファイル日本語名><備考>" +
             std::string(40, 'x') + "</備考></報告書ファイル情報>\n";
    }
    xml += "</設計業務管理ファイル>\n";
    // The bytes have to match the Shift_JIS declaration at the head of the text, hence the
    // conversion. The stream is a temporary, so it is flushed and closed at the end of this
    // statement, before the parser opens the file.
    std::ofstream(folder / "INDEX_D.XML", std::ios::binary) << platform::Utf8ToCp932(xml);
    platform::InitXml();
    platform::XmlParseOptions o;
    o.loadDtd = false;
    o.validate = false;
    parsed = platform::ParseXmlFile(folder / "INDEX_D.XML", o);
    elements = runtime::CountElementNodes(xmlDocGetRootElement(parsed.document.get()));
  }
};

// One document for every benchmark here: it is large to write and to parse.
Fixture& TheFixture() {
  // Built on the first call, which each benchmark makes ahead of its loop, so generating and
  // parsing are never timed.
  static Fixture fixture;
  return fixture;
}

void BM_WalkWithGenericCheck(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  for (auto _ : state) {
    state.PauseTiming();
    shared::CreateEmptyStore(fixture.folder / shared::work::kResultStore);
    runtime::CallContext ctx(runtime::PolicyOf(runtime::RuntimeEdition::H2005));
    ctx.workFolder = fixture.folder;
    ctx.mediaNo = 1;
    ctx.errLimit = 0;
    ctx.elementTotal = fixture.elements;
    // The names are those of the five child elements the fixture writes into every record.
    ctx.rules = {{"報告書名", 4, 254, 0, "T", "1"},
                 {"報告書副題", 4, 254, 0, "F", "1"},
                 {"報告書ファイル名", 3, 12, 0, "T", "1"},
                 {"報告書ファイル日本語名", 4, 127, 0, "T", "1"},
                 {"備考", 2, 127, 0, "F", "1"}};
    ctx.OpenErrData();
    state.ResumeTiming();
    runtime::WalkOptions options;
    options.dispatch = [](runtime::CallContext& c, const runtime::ElementEvent& e) {
      runtime::RunGenericCheck(c, e.file, e.name, e.value);
    };
    runtime::XmlWalker walker(ctx, options);
    walker.Walk(xmlDocGetRootElement(fixture.parsed.document.get()), "INDEX_D.XML");
    walker.Finish("INDEX_D.XML");
    // Closing is timed along with the walk.
    ctx.CloseErrData();
    benchmark::DoNotOptimize(ctx.errCount);
    // Overwritten on each pass, so the figure shown is that of the last iteration and not a sum.
    state.counters["rows"] = ctx.errCount;
  }
  state.counters["elements"] = fixture.elements;
}
BENCHMARK(BM_WalkWithGenericCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkAlone(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  std::size_t bytes = 0;
  for (auto _ : state) {
    runtime::CallContext ctx(runtime::PolicyOf(runtime::RuntimeEdition::H2005));
    ctx.elementTotal = fixture.elements;
    runtime::WalkOptions options;
    options.dispatch = [&](runtime::CallContext&, const runtime::ElementEvent& e) {
      // Adding up the lengths uses each event at next to no cost, leaving the time to the walk
      // itself; no store is opened and no rules are set here.
      bytes += e.name.size() + e.value.size();
    };
    runtime::XmlWalker walker(ctx, options);
    walker.Walk(xmlDocGetRootElement(fixture.parsed.document.get()), "INDEX_D.XML");
    walker.Finish("INDEX_D.XML");
  }
  benchmark::DoNotOptimize(bytes);
  state.counters["elements"] = fixture.elements;
  // The rate multiplies the elements by the iterations and divides by the time, and the inversion
  // turns it into seconds per element: 100,000 elements walked 10 times in 2 s would show as 2
  // microseconds.
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(fixture.elements), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkAlone)->Unit(benchmark::kMillisecond);

}  // namespace
