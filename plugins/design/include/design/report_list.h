#pragma once
// The folder lists whose items also carry the entry's size, "<i*NAME*SIZE>" (REPORT\ and
// OPENREP\ of all media), read once per existence call.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/exists_frame.h"
#include "shared/record_layouts.h"

namespace varnel::design {

struct SizedMedium {
  int medium = 0;           // 0 = on no medium
  std::int32_t size = 0;    // bytes of the file on that medium
  bool operator==(const SizedMedium&) const = default;
};

class SizedFolderListIndex {
 public:
  SizedFolderListIndex() = default;
  explicit SizedFolderListIndex(std::string_view folderList);
  // The lowest medium 1..mediaCount that lists the name (letter case ignored) and its
  // size there; {0, 0} when none, for an empty name, and for a name holding "<", ">"
  // or "*" (it would otherwise match across items).
  SizedMedium Find(std::string_view name, int mediaCount) const;

 private:
  struct Entry {
    int medium;
    std::int32_t size;
  };
  std::unordered_map<std::string, Entry> first_;  // upper-cased NAME -> lowest medium
};

// FindReportFileMedium over a list read for one lookup.
SizedMedium FindReportFileMedium(std::string_view reportList, std::string_view name, int mediaCount);

// The existence lookup of a work file whose records keep the size of the file found
// (RepFile.BIN, OpRepFile.BIN): a found file gets its medium and size; a missing one is
// reported and its record left as the parse export wrote it.
template <shared::WorkRecord Record>
runtime::ExistsWorkFile SizedFileExists(std::string workFile, std::string xmlPath, std::string elementName,
                                        int missingCode, std::string_view sizedList, int mediaCount,
                                        std::string Record::*nameField, std::int32_t Record::*sizeField) {
  const auto index = std::make_shared<const SizedFolderListIndex>(sizedList);
  const auto name = [nameField](std::span<const std::uint8_t> r) { return shared::GetField(r, nameField); };
  runtime::ExistsWorkFile entry;
  entry.workFile = std::move(workFile);
  entry.recordSize = shared::kRecordSize<Record>;
  entry.xmlPath = std::move(xmlPath);
  entry.itemLabel = elementName;
  entry.missingCode = missingCode;
  entry.listed = [name, elementName](std::span<const std::uint8_t> r) {
    return runtime::ListedFile{name(r), elementName};
  };
  entry.findMedium = [index, name, mediaCount](runtime::CallContext&, std::span<const std::uint8_t> r) {
    return index->Find(name(r), mediaCount).medium;
  };
  entry.settle = [index, name, mediaCount, sizeField](runtime::CallContext&, std::span<std::uint8_t> r, int found) {
    if (found == 0) return runtime::ExistsOutcome{false, true};
    shared::PutField(r, sizeField, index->Find(name(r), mediaCount).size);
    return runtime::ExistsOutcome{};
  };
  return entry;
}

}  // namespace varnel::design
