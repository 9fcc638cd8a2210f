#pragma once
// The folder lists whose items also carry the entry's size, "<i*NAME*SIZE>" (REPORT\ and
// OPENREP\ of all media), read once per existence call through runtime::SizedFolderListIndex.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/exists_frame.h"
#include "runtime/unique_list.h"
#include "shared/record_layouts.h"

namespace varnel::design {

struct SizedMedium {
  int medium = 0;           // 0 = on no medium
  std::int32_t size = 0;    // bytes of the file on that medium
  bool operator==(const SizedMedium&) const = default;
};

// The size of a listed report as RepFile.BIN holds it: one beyond the record's 32-bit
// field is its largest value.
std::int32_t ReportFieldSize(std::uint64_t listedSize);

// FindReportFileMedium over a list read for one lookup.
SizedMedium FindReportFileMedium(std::string_view reportList, std::string_view name, int mediaCount);

// The existence lookup of a work file whose records keep the size of the file found
// (RepFile.BIN, OpRepFile.BIN): a found file gets its medium and size; a missing one is
// reported and its record left as the parse export wrote it.
template <shared::WorkRecord Record>
runtime::ExistsWorkFile SizedFileExists(std::string workFile, std::string xmlPath, std::string elementName,
                                        int missingCode, std::string_view sizedList, int mediaCount,
                                        std::string Record::*nameField, std::int32_t Record::*sizeField) {
  const auto index = std::make_shared<const runtime::SizedFolderListIndex>(sizedList);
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
    shared::PutField(r, sizeField, ReportFieldSize(index->Find(name(r), mediaCount).size));
    return runtime::ExistsOutcome{};
  };
  return entry;
}

}  // namespace varnel::design
