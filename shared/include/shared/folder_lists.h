#pragma once
// The folder lists of a run: per standard folder, the "<n*NAME>" items of the media so far
// that the existence exports search. One numbering, 1-based as the folders are numbered: the
// engine's media tree fills the lists by it and the deliverable kinds name by it the lists
// each existence export reads.
#include <cstddef>

namespace varnel::shared {

enum FolderList : std::size_t {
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
inline constexpr std::size_t kFolderListCount = 20;

}  // namespace varnel::shared
