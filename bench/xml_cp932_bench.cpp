// Shift_JIS documents through the XML parsers: a plan file listing 20,000 originals (about
// 6 MB, the size a full construction medium delivers) read with validation against its DTD,
// and streamed for well-formedness; and the short-text decoding the checks do for every field.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/xml.h"
#include "runtime/char_kinds.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

constexpr int kOriginals = 20000;
constexpr int kPerPlan = 100;

std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">\r\n";
}

std::string PlanXml() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE plandata SYSTEM \"PLAN05.DTD\">\r\n"
      "<plandata DTD_version=\"05\">\r\n";
  for (int plan = 0; plan * kPerPlan < kOriginals; ++plan) {
    xml += "<施工計画書情報>\r\n" + Element("シリアル番号", std::to_string(plan + 1)) +
           Element("施工計画書名称", "施工計画書");
    for (int k = 0; k < kPerPlan; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "PLA%03d_%02d.PDF", plan, k);
      xml += "<オリジナルファイル情報>\r\n" + Element("施工計画書オリジナルファイル名", name) +
             Element("施工計画書オリジナルファイル作成ソフトバージョン情報", "文書作成ソフト") +
             Element("オリジナルファイル内容", "施工計画書") + "</オリジナルファイル情報>\r\n";
    }
    xml += "</施工計画書情報>\r\n";
  }
  return platform::Utf8ToCp932(xml + "</plandata>\r\n");
}

struct Stage {
  bench::ScratchFolder scratch{"xml_cp932"};
  fs::path root = scratch.path();
  fs::path plan;
  Stage() {
    plan = root / "PLAN.XML";
    fs::copy_file(fs::path(VARNEL_SOURCE_DIR) / "samples/construction/medium/PLAN/PLAN05.DTD", root / "PLAN05.DTD");
    std::ofstream(plan, std::ios::binary) << PlanXml();
  }
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

void BM_ParsePlanXmlValidating(benchmark::State& state) {
  const Stage& stage = TheStage();
  platform::XmlParseOptions options;
  options.allowedEntityRoots = {stage.root};
  for (auto _ : state) {
    const platform::XmlParseResult r = platform::ParseXmlFile(stage.plan, options);
    if (!r.valid) state.SkipWithError(r.errorText.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(stage.plan)));
}
BENCHMARK(BM_ParsePlanXmlValidating)->Unit(benchmark::kMillisecond);

void BM_StreamPlanXml(benchmark::State& state) {
  const Stage& stage = TheStage();
  for (auto _ : state) {
    platform::MediumFileReader reader(stage.root, stage.plan);
    const platform::XmlStreamResult r = platform::StreamXmlFile(reader, stage.plan);
    if (!r.wellFormed) state.SkipWithError(r.errorText.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(stage.plan)));
}
BENCHMARK(BM_StreamPlanXml)->Unit(benchmark::kMillisecond);

// Field texts as the record files hold them: names, dates, codes, mostly a few characters.
std::vector<std::string> FieldTexts() {
  return {"施工計画書", "PLA01_01.PDF", "文書作成ソフト", "令和６年度　第１号工事", "①橋梁補修", "ｺｳｼﾞ"};
}

// Runs measure over every text each iteration; the bytes processed are the texts' bytes.
template <class Measure>
void OverTexts(benchmark::State& state, const std::vector<std::string>& texts, Measure measure) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      measure(t);
      bytes += t.size();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Their CP932 forms read back, as the records are.
void BM_Cp932ToUtf8ShortTexts(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const std::string& t : FieldTexts()) texts.push_back(platform::Utf8ToCp932(t));
  OverTexts(state, texts, [](const std::string& t) {
    std::string u = platform::Cp932ToUtf8(t);
    benchmark::DoNotOptimize(u.data());
  });
}
BENCHMARK(BM_Cp932ToUtf8ShortTexts);

// The UTF-8 texts the checks measure: CP932 byte lengths, and the CP932 form kinds (4 and 7)
// over texts repeated as a document repeats them and over distinct ones.
void BM_Cp932LengthShortTexts(benchmark::State& state) {
  OverTexts(state, FieldTexts(), [](const std::string& t) { benchmark::DoNotOptimize(platform::Cp932Length(t)); });
}
BENCHMARK(BM_Cp932LengthShortTexts);

void BM_FormKindRepeatedTexts(benchmark::State& state) {
  // Both kinds read each text: its bytes count once per kind.
  OverTexts(state, FieldTexts(), [](const std::string& t) {
    benchmark::DoNotOptimize(runtime::GetInvalidCharsKind4(t));
    benchmark::DoNotOptimize(runtime::GetInvalidCharsKind7(t));
  });
  state.SetBytesProcessed(2 * state.bytes_processed());
}
BENCHMARK(BM_FormKindRepeatedTexts);

void BM_FormKindDistinctTexts(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int i = 0; i < 20000; ++i) texts.push_back("道路詳細設計報告書第" + std::to_string(i) + "編");
  OverTexts(state, texts, [](const std::string& t) {
    benchmark::DoNotOptimize(runtime::GetInvalidCharsKind4(t));
    benchmark::DoNotOptimize(runtime::GetInvalidCharsKind7(t));
  });
  state.SetBytesProcessed(2 * state.bytes_processed());
}
BENCHMARK(BM_FormKindDistinctTexts)->Unit(benchmark::kMillisecond);

}  // namespace
