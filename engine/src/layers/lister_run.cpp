// Starting the layer lister for one drawing and reading its names back.
#include <optional>
#include <random>
#include <system_error>

#include "engine/drawing_layers.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/temp_folder.h"
#include "platform/upper_case.h"
#include "shared/folder_layout.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kListerProgram = "Tessack.exe";
#else
constexpr const char* kListerProgram = "Tessack";
#endif

// The lister takes "?" for every blank of its two arguments.
std::string MarkBlanks(std::string text) {
  // Only the space character is replaced, and nothing here turns it back: "C:\My Work\a b.P21"
  // goes out as "C:\My?Work\a?b.P21".
  for (char& c : text)
    if (c == ' ') c = '?';
  return text;
}

std::string NativeText(const fs::path& path) { return path.string(); }

// A fresh folder below the user's temporary folder, removed on every way out.
class ExtractionFolder {
 public:
  // Gives up after eight names; path_ then stays empty, which the caller has to test through
  // Path() before using the folder.
  ExtractionFolder(const fs::path& tempRoot, bool batch) : batch_(batch) {
    std::random_device random;
    for (int attempt = 0; attempt < 8 && path_.empty(); ++attempt) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      std::string name;
      for (int i = 0; i < 32; ++i) name.push_back(kHex[random() & 15u]);
      const fs::path candidate = tempRoot / name;
      std::error_code ec;
      // create_directory returns false without an error when the name is already there, so a
      // folder made by someone else is never adopted, and so never deleted by the destructor.
      if (fs::create_directory(candidate, ec) && !ec) path_ = candidate;
    }
  }
  ~ExtractionFolder() {
    if (!path_.empty()) DeleteFolderTree(path_, batch_);
  }
  // A copy would own the same path, and the first destructor to run would delete the tree under
  // the other.
  ExtractionFolder(const ExtractionFolder&) = delete;
  ExtractionFolder& operator=(const ExtractionFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  bool batch_;
};

LayerLoadResult Failure(std::string why) {
  LayerLoadResult result;
  result.status = LayerLoadStatus::Error;
  result.message = std::move(why);
  return result;
}

// Kept apart from Failure: this outcome is also sent to the sink as a finding, with the same text
// as in the result, while Failure only fills the result.
LayerLoadResult ListerFailed(const fs::path& drawing, const FindingSink& sink) {
  LayerLoadResult result;
  result.status = LayerLoadStatus::ListerFailed;
  // The path exactly as the lister was given it (blanks as "?"), the separators as the
  // medium's other full paths are written.
  result.message = MarkBlanks(NativeText(drawing));
  if (sink) sink({std::string(ids::kDocumentCheckFailed), {result.message}});
  return result;
}

// Runs the lister on drawing and reads LayerNames.txt; the names are left unfiltered.
LayerLoadResult RunLister(const LayerListerSetup& setup, const fs::path& drawing, const FindingSink& sink) {
  const fs::path output = setup.workFolder / std::string(shared::work::kLayerNames);
  std::error_code ec;
  fs::remove(output, ec);  // never read an earlier drawing's names
  // The error of the removal is ignored, so this test is what decides: an old file still lying
  // there would otherwise be read as this drawing's names.
  if (fs::exists(output, ec)) return Failure("前の図面のレイヤ名ファイルを削除できません。");

  platform::ProcessOptions options;
  options.hidden = true;
  options.timeout = setup.timeLimit;
  options.workingDirectory = setup.workFolder;
  const platform::ProcessResult run = platform::RunProcess(
      setup.programFolder / kListerProgram, {MarkBlanks(NativeText(drawing)), MarkBlanks(NativeText(output))},
      options);
  // Only a failed start or the time limit counts here. The exit code is not consulted; whether the
  // run worked is judged from the output file below.
  if (!run.started || run.timedOut) return ListerFailed(drawing, sink);

  const std::optional<std::string> bytes = platform::ReadFileBytes(NativeText(output));
  if (!bytes) return Failure("レイヤ名ファイルがありません。");
  const std::string content = platform::Cp932ToUtf8(*bytes);
  // Without a line break lineEnd is npos and substr takes the whole text. A first line that is
  // just "," counts as a failed run, not as a list of names.
  const std::size_t lineEnd = content.find_first_of("\r\n");
  if (content.substr(0, lineEnd) == ",") return ListerFailed(drawing, sink);

  LayerLoadResult result;
  result.status = LayerLoadStatus::Listed;
  // The splitter gets the whole text, not just the first line; it drops CR LF pairs and one
  // closing TAB itself. "0", TAB, "C-TTL", TAB, CR LF thus gives the two names "0" and "C-TTL".
  for (std::string& name : SplitLayerNames(content)) result.names.push_back(TLayNames{std::move(name)});
  return result;
}

}  // namespace

LayerLoadResult LoadDrawingLayerNames(const LayerListerSetup& setup, const fs::path& drawingPath,
                                      const FindingSink& addFileStrcFinding) {
  const std::string extension = platform::AsciiUpperCase(platform::ToWindowsPath(drawingPath.extension()));
  if (extension != ".P2Z") return RunLister(setup, drawingPath, addFileStrcFinding);

  fs::path tempRoot = setup.tempFolder;
  if (tempRoot.empty()) {
    try {
      tempRoot = platform::UserTempFolder();
    } catch (const std::exception& e) {
      return Failure(e.what());
    }
  }
  // Has to live until RunLister has returned, since the lister reads the unpacked drawing from it;
  // the destructor then clears it, on the error returns as well.
  const ExtractionFolder folder(tempRoot, setup.batch);
  if (folder.Path().empty()) return Failure("展開用フォルダを作成できません。");
  const P2zExtraction extraction = ExtractRootP21(drawingPath, folder.Path());
  if (!extraction.ok) return Failure(extraction.error);
  // Without a .P21 inside, the lister is given the archive itself.
  return RunLister(setup, extraction.drawing.empty() ? drawingPath : extraction.drawing, addFileStrcFinding);
}

// Differs from LoadDrawingLayerNames in two ways: an archive is not unpacked, and the layers "0"
// and DEFPOINTS (in any letter case) are taken out. "0", "Defpoints", "C-TTL" leaves "C-TTL". A
// failed run has no names, so the filter changes nothing there.
LayerLoadResult LoadLayerNames(const LayerListerSetup& setup, const fs::path& drawingPath,
                               const FindingSink& addFileStrcFinding) {
  LayerLoadResult result = RunLister(setup, drawingPath, addFileStrcFinding);
  std::erase_if(result.names, [](const TLayNames& layer) {
    return layer.LayName == "0" || platform::AnsiUpperCase(layer.LayName) == "DEFPOINTS";
  });
  return result;
}

}  // namespace varnel::engine
