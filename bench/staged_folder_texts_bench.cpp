// The folder texts read from a staged photo file of 20,000 photos (about 6 MB), which holds
// neither folder element: with the names its checker's parse kept the file is not read
// again, without them (a file no parse told of) it is scanned through. The first must not
// grow with the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/declared_folders.h"
#include "engine/engine.h"
#include "platform/cp932.h"
#include "platform/kept_parse.h"
#include "platform/xml.h"
#include "platform/xml_outline.h"
#include "scratch_folder.h"
#include "shared/folder_layout.h"

namespace {

using namespace varnel;
namespace fs = std::filesystem;

constexpr int kPhotos = 20000;

struct Stage {
  bench::ScratchFolder scratch{"staged_folder_texts"};
  fs::path root = scratch.path();
  engine::Engine engine{root};
  fs::path photo;
  Stage() {
    engine.state.WorkFolder = shared::work::FolderIn(root / "temp").string() + "/";
    engine.state.CheckKind = "C";
    photo = engine.WorkCdPath("PHOTO\\PHOTO.XML");
    fs::create_directories(photo.parent_path());
    std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<photodata DTD_version=\"05\">\r\n";
    text += "<基礎情報><適用要領基準>土木202303-01</適用要領基準></基礎情報>\r\n";
    for (int i = 1; i <= kPhotos; ++i) {
      char name[24];  // room for any int the format can print
      std::snprintf(name, sizeof name, "P%07d.JPG", i);
      text += "<写真情報><写真ファイル情報><シリアル番号>" + std::to_string(i) + "</シリアル番号><写真ファイル名>" + name +
              "</写真ファイル名></写真ファイル情報><撮影工種区分><写真-大分類>工事</写真-大分類>"
              "<写真区分>施工状況写真</写真区分></撮影工種区分><写真タイトル>施工状況</写真タイトル>"
              "<撮影年月日>2024-04-01</撮影年月日></写真情報>\r\n";
    }
    text += "</photodata>\r\n";
    std::ofstream(photo, std::ios::binary) << platform::Utf8ToCp932(text);
  }
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

void BM_StagedPhotoFolderTexts(benchmark::State& state) {
  Stage& stage = TheStage();
  const bool parsed = state.range(0) != 0;
  if (parsed) {
    platform::XmlOutline outline;
    platform::XmlParseOptions options;
    options.loadDtd = false;
    options.validate = false;
    options.outline = &outline;
    const platform::XmlParseResult parse = platform::ParseXmlFile(stage.photo, options);
    platform::KeepElementNames(stage.photo, parse, outline);
    if (!platform::KeptElementNames(stage.photo)) state.SkipWithError("the parse kept no names");
  } else {
    // The same bytes as a new file, of which no parse told.
    const fs::path copy = stage.photo.string() + ".new";
    fs::copy_file(stage.photo, copy, fs::copy_options::overwrite_existing);
    fs::rename(copy, stage.photo);
    if (platform::KeptElementNames(stage.photo)) state.SkipWithError("names kept for a new file");
  }
  for (auto _ : state) {
    const engine::StagedFolderTexts texts = engine::ReadStagedFolderTexts(stage.engine);
    benchmark::DoNotOptimize(texts.photo.size());
    if (!texts.photo.empty()) state.SkipWithError("a folder text found in a file without one");
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(stage.photo)));
}
BENCHMARK(BM_StagedPhotoFolderTexts)->ArgName("parsed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
