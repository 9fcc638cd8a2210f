// The folder lists of a medium of 20,000 files (16,000 photos in PHOTO\PIC, 4,000
// documents in 40 sub-folders of REGISTER), the media tree, the reserved names, the file
// counts and one folder's listing, and an existence export that looks every photo of a
// 20,000-record work file up in the photo list; the listed documents found one by one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/file_counts.h"
#include "engine/folder_structure.h"
#include "engine/reserved_names.h"
#include "platform/listing_cache.h"
#include "platform/medium_file.h"
#include "runtime/exists_frame.h"
#include "runtime/unique_list.h"
#include "shared/folder_layout.h"
#include "shared/plugin_call.h"
#include "shared/result_store.h"
#include "shared/work_record.h"
#include "scratch_folder.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

constexpr int kPhotos = 16000;
constexpr int kRegisterFolders = 40;
constexpr int kPerFolder = 100;
constexpr int kRecords = 20000;
constexpr std::size_t kRecordSize = 76;  // MNo, Idx, FMNo, file name (64)

std::string PhotoName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "P%07d.JPG", i);
  return name;
}

struct Medium {
  bench::ScratchFolder scratch{"folders"};
  fs::path root = scratch.path();
  fs::path medium;
  fs::path temp;

  Medium() {
    medium = root / "medium";
    temp = root / "temp";
    fs::create_directories(medium / "PHOTO" / "PIC");
    fs::create_directories(temp);
    fs::permissions(temp, fs::perms::owner_all, fs::perm_options::replace);  // the temp folder must be private
    for (int i = 0; i < kPhotos; ++i) std::ofstream(medium / "PHOTO" / "PIC" / PhotoName(i)) << 'x';
    for (int f = 0; f < kRegisterFolders; ++f) {
      const fs::path folder = medium / "REGISTER" / ("ORG" + std::to_string(1000 + f));
      fs::create_directories(folder);
      for (int i = 0; i < kPerFolder; ++i) std::ofstream(folder / ("D" + std::to_string(i) + ".PDF")) << 'x';
    }
    setenv("VARNEL_TEMP", temp.c_str(), 1);
  }
};

Medium& TheMedium() {
  static Medium medium;
  return medium;
}

void PrepareEngine(engine::Engine& e) {
  e.state.MediaRoot = TheMedium().medium.string() + "/";
  e.state.WorkFolder = shared::work::FolderIn(TheMedium().temp).string() + "/";
  e.state.CheckKind = "D";
  e.state.MediaNo = 1;
  e.state.MediaCount = 1;
  for (engine::CheckOption choice : {engine::CheckOption::DesignPhotos, engine::CheckOption::DesignRegisters}) {
    e.options[choice] = engine::ChoiceState{true, true, true};
  }
}

void BM_LoadFolderStructure20k(benchmark::State& state) {
  engine::Engine e(TheMedium().root);
  PrepareEngine(e);
  for (auto _ : state) {
    e.state.media.folderLists = {};
    engine::LoadFolderStructure(e);
    benchmark::DoNotOptimize(e.state.media.folderLists[engine::kListPhotoPic].size());
  }
}
BENCHMARK(BM_LoadFolderStructure20k)->Unit(benchmark::kMillisecond);

void BM_AppendMediaTree20k(benchmark::State& state) {
  engine::Engine e(TheMedium().root);
  PrepareEngine(e);
  for (auto _ : state) {
    e.state.media.folders.clear();
    e.state.media.files.clear();
    engine::AppendMediaTree(e);
    benchmark::DoNotOptimize(e.state.media.files.size());
  }
}
BENCHMARK(BM_AppendMediaTree20k)->Unit(benchmark::kMillisecond);

// The reserved-name walk of the whole medium with the program folder's list, and the count
// of its files below each folder, both from the medium's held listing as a pass reads them.
void BM_ListReservedNames20k(benchmark::State& state) {
  platform::ListingCache listing;
  listing.Hold();
  const fs::path list = fs::path(VARNEL_BIN_DIR) / "Reserved.txt";
  for (auto _ : state) benchmark::DoNotOptimize(engine::ListReservedNames(TheMedium().medium, list, &listing).size());
}
BENCHMARK(BM_ListReservedNames20k)->Unit(benchmark::kMillisecond);

void BM_CountFiles20k(benchmark::State& state) {
  platform::ListingCache listing;
  listing.Hold();
  for (auto _ : state) benchmark::DoNotOptimize(engine::CountFilesRecursive(TheMedium().medium, &listing, TheMedium().medium));
}
BENCHMARK(BM_CountFiles20k)->Unit(benchmark::kMillisecond);

// A folder of 16,000 photos listed and sorted afresh, as the first walk of a pass lists it.
void BM_ListFolder16k(benchmark::State& state) {
  const fs::path folder = TheMedium().medium / "PHOTO" / "PIC";
  for (auto _ : state) benchmark::DoNotOptimize(platform::ListDirectory(folder, platform::DirFields::TypesOnly).size());
}
BENCHMARK(BM_ListFolder16k)->Unit(benchmark::kMillisecond);

// Each of the 4,000 REGISTER documents found as a listed file is: asked of the file system
// (0), or answered from the medium's held listing (1).
void BM_FindListedFiles4k(benchmark::State& state) {
  const fs::path root = TheMedium().medium.string() + "/";
  std::vector<std::string> rels;
  for (int f = 0; f < kRegisterFolders; ++f) {
    for (int i = 0; i < kPerFolder; ++i) {
      rels.push_back("REGISTER\\ORG" + std::to_string(1000 + f) + "\\D" + std::to_string(i) + ".PDF");
    }
  }
  platform::ListingCache listing;
  for (auto _ : state) {
    listing.Hold();
    std::uint64_t total = 0;
    for (const std::string& rel : rels) {
      total += platform::FindMediumFile(root, rel, state.range(0) ? &listing : nullptr).size;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_FindListedFiles4k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One existence export as a plug-in runs it: the list indexed once, then every record.
void BM_ExistenceExport20k(benchmark::State& state) {
  engine::Engine e(TheMedium().root);
  PrepareEngine(e);
  engine::LoadFolderStructure(e);
  const std::string list = e.state.media.folderLists[engine::kListPhotoPic];
  const fs::path work = shared::work::FolderIn(TheMedium().temp);
  fs::create_directories(work);
  {
    std::ofstream out(work / "BenchFile.BIN", std::ios::binary | std::ios::trunc);
    std::vector<std::uint8_t> record(kRecordSize);
    for (int i = 0; i < kRecords; ++i) {
      std::fill(record.begin(), record.end(), 0);
      shared::PutInt32(record, 0, 1);
      shared::PutInt32(record, 4, i);
      shared::PutText(record, 12, 64, PhotoName(i));  // the last 4,000 are on no medium
      out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    shared::CreateEmptyStore(work / shared::work::kResultStore);
    shared::CallSlots slots;
    slots.folderLists[0] = list;
    slots.mediaCount = 1;
    VarnelCall call = shared::MakeCall(slots);
    state.ResumeTiming();
    runtime::ExistsWorkFile photos;
    photos.workFile = "BenchFile.BIN";
    photos.recordSize = kRecordSize;
    photos.xmlPath = "PHOTO\\PHOTO.XML";
    photos.itemLabel = "写真ファイル名";
    photos.missingCode = 100;
    photos.listed = [](std::span<const std::uint8_t> r) {
      return runtime::ListedFile{shared::GetText(r, 12, 64), "写真ファイル名"};
    };
    auto index = std::make_shared<const runtime::FolderListIndex>(call.folderLists[0]);
    photos.findMedium = [index](runtime::CallContext&, std::span<const std::uint8_t> r) {
      return index->Find(shared::GetText(r, 12, 64), 1);
    };
    benchmark::DoNotOptimize(runtime::RunExistsExport(&call, runtime::PolicyOf(runtime::RuntimeEdition::H2005), {photos}));
  }
}
BENCHMARK(BM_ExistenceExport20k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
