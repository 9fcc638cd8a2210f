/*
 * Runs the parse and existence frames behind the export guard and builds the entries that tell the
 * existence frame how to treat one work file. Each entry carries two callbacks over the raw bytes
 * of a record: listed gives the name and label to report, findMedium looks the name up in the
 * folder list. Both capture by value, because they run after the function that built them has
 * returned.
 */
#include "frame/checker_exports.h"

#include <memory>

#include "frame/org_records.h"
#include "runtime/call_context.h"
#include "runtime/export_guard.h"
#include "runtime/unique_list.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"

namespace varnel::frame {

std::int32_t RunParse(VarnelCall* call, const runtime::RuntimePolicy& policy, const runtime::FrameHooks& hooks) {
  return runtime::GuardExport(call, [&](VarnelCall* c) { return runtime::RunParseExport(c, policy, hooks); });
}

std::int32_t RunExists(VarnelCall* call, const runtime::RuntimePolicy& policy,
                       const std::vector<runtime::ExistsWorkFile>& files) {
  return runtime::GuardExport(call, [&](VarnelCall* c) { return runtime::RunExistsExport(c, policy, files); });
}

std::string FolderList(const VarnelCall* call, int slot) {
  // The range test must stand before the array access. A null call, a slot out of range and a null
  // entry give the same empty list.
  if (!call || slot < 0 || slot >= VARNEL_FOLDER_LISTS || !call->folderLists[slot]) return {};
  return call->folderLists[slot];
}

runtime::ExistsWorkFile OrgFileExists(std::string workFile, std::string xmlPath, std::string elementName,
                                      int missingCode, std::string folderList, int mediaCount) {
  using R = OrgFileRecord;
  runtime::ExistsWorkFile entry;
  entry.workFile = std::move(workFile);
  entry.recordSize = shared::kRecordSize<R>;
  entry.xmlPath = std::move(xmlPath);
  // Copied, not moved: the listed callback below still captures elementName.
  entry.itemLabel = elementName;
  entry.missingCode = missingCode;
  entry.listed = [elementName](std::span<const std::uint8_t> r) {
    return runtime::ListedFile{shared::GetField(r, &R::fileName), elementName};
  };
  // The list is indexed once per call, not scanned again for every record.
  entry.findMedium = [index = std::make_shared<const runtime::FolderListIndex>(folderList), mediaCount](
                        runtime::CallContext&, std::span<const std::uint8_t> r) {
    // Gives the medium number, or 0 when no medium up to mediaCount lists the name. With
    // <2*C.PDF><1*C.PDF> and a count of 2 the answer is 1.
    return index->Find(shared::GetField(r, &R::fileName), mediaCount);
  };
  return entry;
}

runtime::ExistsWorkFile SiryoOrgFileExists(std::string workFile, std::string xmlPath, std::string elementName,
                                           int missingCode, std::string folderList, int mediaCount,
                                           bool withSubFolder) {
  using R = SiryoOrgFileRecord;
  // An empty file name stays empty even with a sub-folder, so ORG001 alone never becomes the
  // lookup name ORG001\.
  const auto name = [withSubFolder](std::span<const std::uint8_t> r) {
    std::string file = shared::GetField(r, &R::fileName);
    if (!withSubFolder || file.empty()) return file;
    return shared::GetField(r, &R::text3) + "\\" + file;
  };
  runtime::ExistsWorkFile entry;
  entry.workFile = std::move(workFile);
  entry.recordSize = shared::kRecordSize<R>;
  entry.xmlPath = std::move(xmlPath);
  entry.itemLabel = elementName;
  entry.missingCode = missingCode;
  // The row of a missing file names the file alone.
  entry.listed = [elementName](std::span<const std::uint8_t> r) {
    return runtime::ListedFile{shared::GetField(r, &R::fileName), elementName};
  };
  // The shared pointer lets copies of the entry, such as those in the vector RunExists takes, use
  // one index.
  entry.findMedium = [index = std::make_shared<const runtime::FolderListIndex>(folderList), mediaCount, name](
                        runtime::CallContext&, std::span<const std::uint8_t> r) {
    return index->Find(name(r), mediaCount);
  };
  return entry;
}

}  // namespace varnel::frame
