#pragma once
// Layer names of a CAD drawing through the layer lister (Tessack): compressed drawings
// (.P2Z, ZIP archives holding the .P21) are unpacked first, the lister writes the names
// into LayerNames.txt in the work folder and the names are read back from there.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/finding.h"

namespace varnel::engine {

// One layer of the drawing being checked.
struct TLayNames {
  std::string LayName;  // UTF-8
  bool ErrFlg = false;  // true once the layer has been accepted
  int ErrCode = 0;
};

struct LayerListerSetup {
  std::filesystem::path programFolder;  // where Tessack lies
  std::filesystem::path workFolder;     // LayerNames.txt; the lister's working directory
  std::filesystem::path tempFolder;     // .P2Z extraction; empty: the user's temporary folder
  std::chrono::milliseconds timeLimit{120'000};
  bool batch = false;                   // batch mode: a failed clean-up shows no box
};

enum class LayerLoadStatus {
  Listed,        // names holds the drawing's layers
  ListerFailed,  // the lister could not read the drawing; its finding went to the file-structure list
  Error,         // no output, or an unreadable archive: the run reports the drawing as failed
};

struct LayerLoadResult {
  LayerLoadStatus status = LayerLoadStatus::Error;
  std::vector<TLayNames> names;
  std::string message;  // ListerFailed: the drawing as the lister was given it; Error: why (Japanese)
};

// Receives the findings of the file-structure list (AddFileStrcFinding; they count against
// the limit).
using FindingSink = std::function<void(const Finding& finding)>;

// .P21 or .P2Z drawing, every name kept (editions from H2005 and survey drawings).
LayerLoadResult LoadDrawingLayerNames(const LayerListerSetup& setup, const std::filesystem::path& drawingPath,
                                      const FindingSink& addFileStrcFinding);
// .P21 drawing of an edition before H2005: the layers "0" and "DEFPOINTS" left out.
LayerLoadResult LoadLayerNames(const LayerListerSetup& setup, const std::filesystem::path& drawingPath,
                               const FindingSink& addFileStrcFinding);

// The lister's output: one line of names each followed by a TAB. Lines are joined,
// the final TAB dropped and the rest split at TABs (double quotes group).
std::vector<std::string> SplitLayerNames(const std::string& content);

// .P2Z archives: only stored or deflated members are read; names are UTF-8 when every
// member carries the UTF-8 flag, else CP932.
inline constexpr std::uint64_t kP2zInflateLimit = std::uint64_t(1) << 30;

struct P2zExtraction {
  bool ok = false;                  // false: the archive could not be read (error says why)
  std::filesystem::path drawing;    // the root .P21 written into the folder; empty when none
  std::string error;
};

// Writes the first root-level .P21 member (by upper-cased name) into folder and nothing
// else; a member that would inflate beyond limit fails the extraction.
P2zExtraction ExtractRootP21(const std::filesystem::path& archive, const std::filesystem::path& folder,
                             std::uint64_t limit = kP2zInflateLimit);
// Member names of the archive in archive order, decoded as above; empty when unreadable.
std::vector<std::string> ListP2zMembers(const std::filesystem::path& archive);

// Removal of the extraction folder: files forced (read-only cleared), then folders.
// A file that cannot be deleted shows "<path>削除失敗" (not in batch mode).
void DeleteFolderTree(const std::filesystem::path& folder, bool batch);
bool DeleteFileForced(const std::filesystem::path& path, bool batch);

}  // namespace varnel::engine
