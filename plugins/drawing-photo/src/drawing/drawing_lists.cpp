/*
 * Writes the work lists of drawing, SAF and raster files and later checks that the listed files
 * exist. DrawingRecordFiles appends fixed-size records to the lists belonging to one XML, and
 * CheckDrawingFilesExist describes three of those lists to frame::RunExists, sharing one folder
 * index among them. The lists should be closed before the existence check reads them.
 * DrawingListPath and WriteTsvFile are independent helpers for list paths and tab-separated work
 * files.
 */
#include "drawing_photo/drawing_lists.h"

#include <memory>
#include <stdexcept>

#include "frame/checker_exports.h"
#include "platform/cp932.h"
#include "runtime/exists_frame.h"
#include "runtime/unique_list.h"
#include "shared/drawing_photo_exports.h"

namespace varnel::drawing_photo {
namespace {

// The file is absent when the XML has no work files, and the record is then dropped without an
// error.
template <class Record>
void Append(std::optional<frame::RecordFile<Record>>& file, const Record& r) {
  if (file) file->Append(r);
}

template <class Record>
void CloseFile(std::optional<frame::RecordFile<Record>>& file) {
  if (file) file->Close();
}

// One list of the XML: each listed path looked up in the folder list; a found file gets
// its medium and the low 32 bits of its size, a missing one keeps its record as written.
runtime::ExistsWorkFile ListExists(std::string_view workFile, const shared::work::DrawingWorkFiles& files,
                                   std::string_view elementName, int missingCode,
                                   std::shared_ptr<const runtime::SizedFolderListIndex> index, int mediaCount) {
  using R = DrawingFileRecord;
  // The callbacks set below run after this function has returned, so they capture the index
  // pointer and the element name by value. Capturing a view or a local by reference would leave
  // them dangling.
  runtime::ExistsWorkFile entry;
  entry.workFile = std::string(workFile);
  // The record size must be that of the type written by AppendDrawing, AppendSaf and AppendRaster,
  // since the callbacks read and write fields of R inside each record's bytes.
  entry.recordSize = shared::kRecordSize<R>;
  entry.xmlPath = std::string(files.xmlPath);
  entry.itemLabel = std::string(elementName);
  // The XML's folder and base name before the element: "DRAWINGS\DRAWINGS図面ファイル名".
  const std::string xml(files.xmlPath);
  // Drops the last four characters, the extension with its dot, so the path must end in a
  // three-letter extension.
  entry.startLabel = entry.stepLabel = xml.substr(0, xml.size() - 4) + std::string(elementName);
  entry.missingCode = missingCode;
  const std::string element(elementName);
  entry.listed = [element](std::span<const std::uint8_t> r) {
    return runtime::ListedFile{shared::GetField(r, &R::path), element};
  };
  // Medium 0 means not found, which is how settle reads its found argument.
  entry.findMedium = [index, mediaCount](runtime::CallContext&, std::span<const std::uint8_t> r) {
    return index->Find(shared::GetField(r, &R::path), mediaCount).medium;
  };
  entry.settle = [index, mediaCount](runtime::CallContext&, std::span<std::uint8_t> r, int found) {
    const std::string path = shared::GetField(r, &R::path);
    // Only a non-empty path can be missing. A record with an empty path goes on and gets size 0
    // with the default outcome.
    if (found == 0 && !path.empty()) return runtime::ExistsOutcome{false, true};
    const std::uint64_t size = found == 0 ? 0 : index->Find(path, mediaCount).size;
    // The field is a signed 32-bit integer, so large sizes wrap: 3,000,000,000 bytes is stored as
    // -1294967296, and 4,294,967,297 bytes as 1. Readers must not take a negative size for an
    // error.
    shared::PutField(r, &R::fileSize, static_cast<std::int32_t>(static_cast<std::uint32_t>(size & 0xFFFFFFFFu)));
    return runtime::ExistsOutcome{};
  };
  return entry;
}

}  // namespace

// An empty subfolder gives the bare file name, without a leading backslash; "SUB1" and "A.P21"
// give "SUB1\A.P21".
std::string DrawingListPath(std::string_view subFolder, std::string_view fileName) {
  if (subFolder.empty()) return std::string(fileName);
  return std::string(subFolder) + "\\" + std::string(fileName);
}

DrawingRecordFiles::DrawingRecordFiles(const std::filesystem::path& workFolder, std::string_view xmlPath) {
  const shared::work::DrawingWorkFiles* files = shared::work::DrawingWorkFilesOf(xmlPath);
  // For an XML path without work files all four members stay empty, and every Append and Close
  // call on this object does nothing.
  if (!files) return;
  drawings_.emplace(workFolder / files->drawingList);
  subFolders_.emplace(workFolder / files->subFolderList);
  safs_.emplace(workFolder / files->safList);
  rasters_.emplace(workFolder / files->rasterList);
}

void DrawingRecordFiles::AppendDrawing(const DrawingFileRecord& r) { Append(drawings_, r); }
void DrawingRecordFiles::AppendSubFolder(const DrawSubFolderRecord& r) { Append(subFolders_, r); }
void DrawingRecordFiles::AppendSaf(const DrawingFileRecord& r) { Append(safs_, r); }
void DrawingRecordFiles::AppendRaster(const DrawingFileRecord& r) { Append(rasters_, r); }

void DrawingRecordFiles::Close() {
  CloseFile(drawings_);
  CloseFile(subFolders_);
  CloseFile(safs_);
  CloseFile(rasters_);
}

// The whole text is built first and then written in one call. Cells are not escaped, so they must
// hold no tab or line break, and a row without cells becomes an empty line.
void WriteTsvFile(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const auto& cells : rows) {
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "\t") + cells[i];
    text += "\r\n";
  }
  if (!platform::WriteCp932File(file.string(), text))
    throw std::runtime_error("作業ファイル" + file.filename().string() + "に書き込めません。");
}

std::int32_t CheckDrawingFilesExist(VarnelCall* call, const runtime::RuntimePolicy& policy,
                                    const shared::work::DrawingWorkFiles& files) {
  // A null call yields default arguments, and RunExists is still entered with that null call.
  const shared::drawing_photo::DrawingExistsArgs args =
      call ? shared::drawing_photo::TakeDrawingExistsArgs(*call) : shared::drawing_photo::DrawingExistsArgs{};
  // The list is indexed once per call, not scanned again for every record.
  const auto index = std::make_shared<const runtime::SizedFolderListIndex>(args.folderList);
  return frame::RunExists(call, policy,
                          {ListExists(files.drawingList, files, "図面ファイル名", kDrawingFileMissing, index, args.mediaCount),
                           ListExists(files.safList, files, "SAFファイル名", kSafFileMissing, index, args.mediaCount),
                           ListExists(files.rasterList, files, "ラスタファイル名", kRasterFileMissing, index,
                                      args.mediaCount)});
}

}  // namespace varnel::drawing_photo
