#pragma once
// What the media of a run hold, as the checks read it: every folder and file found on them
// (the folder, undeclared-item, path-length and totals checks read these, the declarations
// mark them), and the folder lists of the check targets that the existence exports search.
// The media-tree and folder-structure steps fill them medium by medium.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace varnel::engine {

// One folder or file found on a medium.
struct TStrcFileFolderTbl {
  std::string MNo;   // decimal
  std::string Name;  // relative, "\" replaced by "/", upper-cased
  std::string Path;  // full path, upper-cased
  int Umu = 0;       // 1 once declared by a management XML
};

// The folder lists, 1-based as the folders are numbered.
inline constexpr std::size_t kFolderFileListCount = 20;
enum FolderListEntry : std::size_t {
  kListBoringData = 1,
  kListBoringLog = 2,
  kListBoringDra = 3,
  kListPhotoPic = 4,
  kListPhotoDra = 5,
  kListReport = 6,
  kListReportOrg = 7,
  kListOpenRep = 8,
  kListDrawing = 9,
  kListDrawingS = 10,
  kListDrawingF = 11,
  kListMeetOrg = 12,
  kListRegister = 13,
  kListPlanOrg = 14,
  kListOthrsOrg = 15,
  kListSurvey = 16,
  kListBoringPic = 17,
  kListBoringTest = 18,
  kListBoringOthrs = 19,
  kListWholeMedium = 20,
};

// Each list is "<n*PATH>" items of the media so far; index 0 is unused so the entries read as
// the folders are numbered.
using FolderLists = std::array<std::string, kFolderFileListCount + 1>;

struct MediaTree {
  std::vector<TStrcFileFolderTbl> folders;
  std::vector<TStrcFileFolderTbl> files;
  FolderLists folderLists;
};

}  // namespace varnel::engine
