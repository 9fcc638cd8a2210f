// The existence exports' look-ups of listed files in the folder lists of all media: the
// index built once from a list of every file of a medium, then one look-up per listed file,
// spelt in another letter case as documents often spell them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/unique_list.h"

namespace {

using namespace varnel;

std::string FileName(int i, bool lower) {
  char name[40];
  std::snprintf(name, sizeof name, lower ? "photo\\pic\\p%07d.jpg" : "PHOTO\\PIC\\P%07d.JPG", i);
  return name;
}

std::string FolderList(int files) {
  std::string list;
  for (int i = 0; i < files; ++i) list += "<1*" + FileName(i, false) + ">";
  return list;
}

void BM_BuildFolderListIndex(benchmark::State& state) {
  const std::string list = FolderList(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    runtime::FolderListIndex index(list);
    benchmark::DoNotOptimize(&index);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildFolderListIndex)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FindInFolderListIndex(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const runtime::FolderListIndex index(FolderList(files));
  std::vector<std::string> names;
  for (int i = 0; i < files; ++i) names.push_back(FileName(i, true));
  for (auto _ : state) {
    int found = 0;
    for (const std::string& name : names) found += index.Find(name, 1);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_FindInFolderListIndex)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
