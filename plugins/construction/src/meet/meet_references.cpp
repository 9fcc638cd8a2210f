// The existence export of the meeting records: the original files on the media, then the
// drawings and photos the records refer to, looked up in the lists that the drawing and
// photo checkers left in the work folder. Without those lists (no drawing or photo XML
// was checked in the run) the references are not checked. When only one of the two drawing
// folders was checked, the other one's drawings are read from its staged management file,
// so that a drawing of a folder the run left out is not told missing.
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "construction/meet_checker.h"
#include "frame/checker_exports.h"
#include "frame/drawing_photo_refs.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "platform/text_parts.h"
#include "runtime/call_context.h"
#include "runtime/export_guard.h"
#include "runtime/parse_frame.h"
#include "shared/folder_layout.h"

namespace varnel::construction {
namespace {

using Names = std::set<std::string>;

// The drawings' file names (a drawing in a sub-folder by its name alone); nullopt when
// the list is not there.
std::optional<Names> DrawingNames(const std::filesystem::path& list) {
  const auto records = frame::ReadRecordFile<shared::DrawingFileRecord>(list);
  if (!records) return std::nullopt;
  Names names;
  for (const auto& r : *records) names.insert(platform::FileNamePart(r.path));
  return names;
}

// Each reference of the list that no name matches exactly gets the row of its code.
void CheckReferences(runtime::CallContext& ctx, std::string_view refList, const Names& names,
                     std::string_view elementName, int code) {
  const auto refs = frame::ReadRecordFile<frame::MeetRefRecord>(ctx.workFolder / refList);
  if (!refs) return;
  for (const auto& ref : *refs) {
    if (ref.refName.empty() || names.contains(ref.refName)) continue;
    ctx.AppendErrRecord(
        {.mno = ref.mno, .fname = kMeetXml, .idx = ref.idx, .name = elementName, .data = ref.refName, .err = code});
  }
}

// The drawings of a folder whose XML this run did not check: those its staged management
// file lists (every management file of the set is staged, whatever the selection), none
// when the set has no such file; nullopt when the file cannot be read.
std::optional<Names> StagedDrawingNames(const runtime::CallContext& ctx, std::string_view xmlPath) {
  const std::filesystem::path staged = ctx.WorkPath(shared::work::StagedName(xmlPath));
  std::error_code ec;
  if (!std::filesystem::exists(staged, ec)) return Names();
  return frame::ListedDrawingFileNames(staged);
}

void CheckDrawingReferences(runtime::CallContext& ctx) {
  auto finished = DrawingNames(ctx.workFolder / shared::work::kDrawingFFile);
  auto ordered = DrawingNames(ctx.workFolder / shared::work::kDrawingSFile);
  if (!finished && !ordered) return;
  if (!finished) finished = StagedDrawingNames(ctx, "DRAWINGF\\DRAWINGF.XML");
  if (!ordered) ordered = StagedDrawingNames(ctx, "DRAWINGS\\DRAWINGS.XML");
  // Without the drawings of one folder no reference can be told missing.
  if (!finished || !ordered) return;
  Names names = std::move(*finished);
  names.insert(ordered->begin(), ordered->end());
  CheckReferences(ctx, shared::work::kMeetCadFile, names, "図面ファイル名", kMeetDrawingMissing);
}

// The photos' serial numbers: PhotoSFile.BIN holds each シリアル番号 of PHOTO\PHOTO.XML in
// its file-name field.
void CheckPhotoReferences(runtime::CallContext& ctx) {
  const auto photos = frame::ReadRecordFile<shared::PhotoFileRecord>(ctx.workFolder / shared::work::kPhotoSFile);
  if (!photos) return;
  Names serials;
  for (const auto& p : *photos) serials.insert(p.fileName);
  CheckReferences(ctx, shared::work::kMeetPicFile, serials, kRelatedSerial, kMeetPhotoMissing);
}

}  // namespace

std::int32_t CheckMeetFilesExist(VarnelCall* call, const ConstructionTraits& traits) {
  return runtime::GuardExport(call, [&](VarnelCall* c) {
    runtime::CallContext ctx(traits.policy);
    runtime::BeginCall(ctx, c);
    ctx.OpenErrData();
    const runtime::ExistsWorkFile originals =
        frame::OrgFileExists(std::string(shared::work::kMeetOrgFile), std::string(kMeetXml), "打合せ簿オリジナルファイル名",
                             kMeetFileMissing, frame::FolderList(c, 0), c->mediaCount);
    std::error_code ec;
    if (!ctx.abort && std::filesystem::exists(ctx.workFolder / originals.workFile, ec))
      runtime::CheckWorkFileExistence(ctx, originals);
    if (!ctx.abort) CheckDrawingReferences(ctx);
    if (!ctx.abort) CheckPhotoReferences(ctx);
    ctx.CloseErrData();
    runtime::EndCall(ctx, c);
    return ctx.abort ? 1 : 0;
  });
}

}  // namespace varnel::construction
