// The undeclared-item pass over a construction medium of 20,000 plan originals, every one
// listed in the plan's work list: it must grow with the tree, not with its square. And the
// same pass over a design medium whose INDEX_D.XML has a prolog of 60 MB (blank runs under
// the parser's limit, each ended by a comment): the DTD its DOCTYPE names is found in a
// block's memory (peak_MB), not in many times the prolog's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/undeclared_items.h"
#include "child_peak.h"
#include "shared/edition_registry.h"
#include "shared/finding_catalogue.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

constexpr int kOriginals = 20000;

std::string OriginalName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "PLA%02d_%03d.PDF", i / 1000, i % 1000);
  return name;
}

struct Stage {
  bench::ScratchFolder scratch{"undeclared"};
  fs::path root = scratch.path();
  fs::path temp;
  Stage() {
    // The tables of the program folder: editions, and the findings the pass may add.
    if (shared::LoadEditions(VARNEL_BIN_DIR) || shared::LoadFindings(VARNEL_BIN_DIR)) std::abort();
    temp = root / "temp";
    fs::create_directories(root / "medium");
    fs::create_directories(temp);
    fs::permissions(temp, fs::perms::owner_all, fs::perm_options::replace);  // the temp folder must be private
    setenv("VARNEL_TEMP", temp.c_str(), 1);
  }
};

void BM_CheckUndeclaredItems20k(benchmark::State& state) {
  static Stage stage;
  engine::Engine e(stage.root);
  e.state.MediaRoot = (stage.root / "medium").string() + "/";
  e.state.WorkFolder = shared::work::FolderIn(stage.temp).string() + "/";
  e.state.CheckKind = "C";
  fs::create_directories(e.state.WorkFolder);
  std::vector<shared::OrgFileRecord> listed;
  for (int i = 0; i < kOriginals; ++i) listed.push_back({1, i / 1000 + 1, 1, "施工計画書", OriginalName(i)});
  shared::WriteRecordFile(e.WorkPath(std::string(shared::work::kPlanOrgFile)), listed);
  for (auto _ : state) {
    state.PauseTiming();
    e.state.media.folders = {{"1", "PLAN", "", 0}, {"1", "PLAN/ORG", "", 0}};
    e.state.media.files.clear();
    for (int i = 0; i < kOriginals; ++i) e.state.media.files.push_back({"1", "PLAN/ORG/" + OriginalName(i), "", 0});
    state.ResumeTiming();
    engine::CheckUndeclaredItems(e, {}, {}, engine::ReadStagedFolderTexts(e));
    benchmark::DoNotOptimize(e.state.media.files.back().Umu);
  }
  for (const auto& entry : e.state.media.files) {
    if (entry.Umu == 0) state.SkipWithError("a listed original was not declared");
  }
}
BENCHMARK(BM_CheckUndeclaredItems20k)->Unit(benchmark::kMillisecond);

void BM_CheckUndeclaredItemsIndexWithLongProlog(benchmark::State& state) {
  static Stage stage;
  const fs::path medium = stage.root / "medium";
  const fs::path index = medium / "INDEX_D.XML";
  if (!fs::exists(index)) {
    std::ofstream out(index, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
    for (int i = 0; i < 6; ++i) out << std::string(9'900'000, ' ') << "<!-- -->";
    out << "\r\n<!DOCTYPE gyomudata SYSTEM \"INDE_D07.DTD\">\r\n<gyomudata DTD_version=\"07\"/>\r\n";
    std::ofstream(medium / "INDE_D07.DTD", std::ios::binary) << "<!ELEMENT gyomudata EMPTY>\r\n";
  }
  engine::Engine e(stage.root);
  e.state.MediaRoot = medium.string() + "/";
  e.state.WorkFolder = shared::work::FolderIn(stage.temp).string() + "/";
  e.state.CheckKind = "D";
  fs::create_directories(e.state.WorkFolder);
  const auto run = [&] {
    e.state.media.folders.clear();
    e.state.media.files = {{"1", "INDEX_D.XML", index.string(), 0},
                           {"1", "INDE_D07.DTD", (medium / "INDE_D07.DTD").string(), 0}};
    engine::CheckUndeclaredItems(e, {}, {}, engine::ReadStagedFolderTexts(e));
  };
  for (auto _ : state) run();
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(index)));
  state.counters["peak_MB"] = bench::ChildPeakMegabytes(run);
  if (e.state.media.files.back().Umu == 0) state.SkipWithError("the DOCTYPE's DTD was not declared");
}
BENCHMARK(BM_CheckUndeclaredItemsIndexWithLongProlog)->Unit(benchmark::kMillisecond);

}  // namespace
