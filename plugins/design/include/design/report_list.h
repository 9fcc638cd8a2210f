#pragma once
// The folder lists whose items also carry the entry's size, "<i*NAME*SIZE>" (REPORT\ and
// OPENREP\ of all media), read once per existence call through runtime::SizedFolderListIndex.
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace varnel::design
