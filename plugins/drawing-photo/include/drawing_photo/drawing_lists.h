#pragma once
// The work files of a drawing XML: the drawing, sub-folder, SAF and raster lists that the
// check writes while it judges the drawings, the two TAB-separated lists of the layer
// check, and the existence check that later finds each listed file on the media.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/record_file.h"
#include "runtime/edition.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"
#include "shared/record_layouts.h"

namespace varnel::drawing_photo {

using shared::DrawingFileRecord;
using shared::DrawSubFolderRecord;
static_assert(shared::HasListHead<DrawingFileRecord>());

inline constexpr int kDrawingFileMissing = 120;
inline constexpr int kSafFileMissing = 350;
inline constexpr int kRasterFileMissing = 410;

// The path of a listed file below the drawing folder: sub-folder + "\" + name, or the name.
std::string DrawingListPath(std::string_view subFolder, std::string_view fileName);

// The four record files of one drawing XML, created empty when the check opens them; a
// path that is no drawing XML has none and its records go nowhere.
class DrawingRecordFiles {
 public:
  DrawingRecordFiles(const std::filesystem::path& workFolder, std::string_view xmlPath);
  void AppendDrawing(const DrawingFileRecord& r);
  void AppendSubFolder(const DrawSubFolderRecord& r);
  void AppendSaf(const DrawingFileRecord& r);
  void AppendRaster(const DrawingFileRecord& r);
  // Throws when a record did not reach its file.
  void Close();

 private:
  std::optional<frame::RecordFile<DrawingFileRecord>> drawings_, safs_, rasters_;
  std::optional<frame::RecordFile<DrawSubFolderRecord>> subFolders_;
};

// One line per row, cells joined by TAB, CR LF after each, in CP932; the file is created
// anew. Throws when it cannot be written.
void WriteTsvFile(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& rows);

// FileExistsCheckDraw, …S, …F: the drawing, SAF and raster lists of the XML in this order.
std::int32_t CheckDrawingFilesExist(VarnelCall* call, const runtime::RuntimePolicy& policy,
                                    const shared::work::DrawingWorkFiles& files);

}  // namespace varnel::drawing_photo
