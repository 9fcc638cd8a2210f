// The existence export of the meeting records: the original files on the media, then the
// drawings and photos the records refer to, looked up in the lists that the drawing and
// photo checkers left in the work folder. Without those lists (no drawing or photo XML
// was checked in the run) the references are not checked.
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "construction/meet_checker.h"
#include "frame/checker_exports.h"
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
    ctx.AppendErrRecord(ref.mno, kMeetXml, ref.idx, elementName, ref.refName, 0, 0, 0, "", code);
  }
}

void CheckDrawingReferences(runtime::CallContext& ctx) {
  const auto finished = DrawingNames(ctx.workFolder / shared::work::kDrawingFFile);
  const auto ordered = DrawingNames(ctx.workFolder / shared::work::kDrawingSFile);
  if (!finished && !ordered) return;
  Names names;
  if (finished) names.insert(finished->begin(), finished->end());
  if (ordered) names.insert(ordered->begin(), ordered->end());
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
