// The undeclared-item pass over a construction medium of 20,000 plan originals, every one
// listed in the plan's work list: it must grow with the tree, not with its square.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/undeclared_items.h"
#include "shared/edition_registry.h"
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
    if (shared::LoadEditions(VARNEL_BIN_DIR)) std::abort();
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
    engine::CheckUndeclaredItems(e, {}, {});
    benchmark::DoNotOptimize(e.state.media.files.back().Umu);
  }
  for (const auto& entry : e.state.media.files) {
    if (entry.Umu == 0) state.SkipWithError("a listed original was not declared");
  }
}
BENCHMARK(BM_CheckUndeclaredItems20k)->Unit(benchmark::kMillisecond);

}  // namespace
