/*
 * Builds the entry that the existence check uses for one work file: which name a record refers to,
 * and which medium of the folder list holds it.
 */
#include "boring/file_refs.h"

#include <memory>

#include "runtime/unique_list.h"
#include "shared/boring_records.h"
#include "shared/work_record.h"

namespace varnel::boring {

std::string RecordData(std::span<const std::uint8_t> record) {
  return shared::GetField(record, &shared::FileRefRecord::data);
}

runtime::ExistsWorkFile ListedFileExists(std::string_view workFile, std::size_t recordSize, std::string_view xml,
                                         std::string_view element, int missingCode, const std::string& folderList,
                                         int mediaCount, RecordKey key) {
  // Without a key function, the record's data field is itself the name to look up.
  if (!key) key = RecordData;
  runtime::ExistsWorkFile entry;
  entry.workFile = std::string(workFile);
  entry.recordSize = recordSize;
  entry.xmlPath = std::string(xml);
  entry.itemLabel = std::string(element);
  entry.missingCode = missingCode;
  entry.listed = [key, element = std::string(element)](std::span<const std::uint8_t> r) {
    // Empty data gives an empty name; key(r) could otherwise return a bare folder prefix.
    return runtime::ListedFile{RecordData(r).empty() ? std::string() : key(r), element};
  };
  // Copies of the lambda share one index, built once from folderList.
  entry.findMedium = [key, index = std::make_shared<const runtime::FolderListIndex>(folderList), mediaCount](
                         runtime::CallContext&, std::span<const std::uint8_t> r) {
    return RecordData(r).empty() ? 0 : index->Find(key(r), mediaCount);
  };
  return entry;
}

}  // namespace varnel::boring
