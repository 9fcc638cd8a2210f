#include "frame/drawing_photo_refs.h"

#include <algorithm>
#include <system_error>

#include "platform/text_parts.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"

namespace varnel::frame {
namespace {

// Whether the list holds a record of which match is true; nullopt without the list.
template <class Record, class Match>
std::optional<bool> ListHolds(const std::filesystem::path& file, Match match) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  const auto records = shared::ReadRecordFile<Record>(file);
  return records && std::any_of(records->begin(), records->end(), match);
}

}  // namespace

std::optional<bool> DrawingListsHoldFileName(const std::filesystem::path& workFolder, std::string_view fileName) {
  const auto named = [&](const shared::DrawingFileRecord& r) { return platform::FileNamePart(r.path) == fileName; };
  std::optional<bool> held;
  for (std::string_view list : {shared::work::kDrawingFFile, shared::work::kDrawingSFile}) {
    const auto holds = ListHolds<shared::DrawingFileRecord>(workFolder / list, named);
    if (holds == true) return true;
    if (holds) held = false;
  }
  return held;
}

std::optional<bool> PhotoSerialListed(const std::filesystem::path& workFolder, std::string_view serial) {
  return ListHolds<shared::PhotoFileRecord>(workFolder / shared::work::kPhotoSFile,
                                            [&](const shared::PhotoFileRecord& r) { return r.fileName == serial; });
}

}  // namespace varnel::frame
