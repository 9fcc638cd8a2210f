#pragma once
// The frame of every existence export: for each of the family's work files (records
// beginning with MNo, Idx, FMNo) find the medium that holds the listed file, write it
// back in place, and report a listed file found on no medium.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "runtime/edition.h"
#include "shared/plugin_abi.h"
#include "shared/record_layouts.h"

namespace varnel::runtime {

class CallContext;

inline constexpr std::size_t kRecordMnoOffset = shared::kListMnoOffset;
inline constexpr std::size_t kRecordIdxOffset = shared::kListIdxOffset;
inline constexpr std::size_t kRecordFoundOffset = shared::kListFoundOffset;

struct ListedFile {
  std::string fileName;     // DATA of a missing-file row; "" = nothing listed
  std::string elementName;  // NAME
};

// What becomes of one looked-up record (see ExistsWorkFile::settle).
struct ExistsOutcome {
  bool writeBack = true;      // the record is rewritten in place
  bool reportMissing = true;  // a listed file found on no medium gets the missing-file row
};

struct ExistsWorkFile {
  std::string workFile;     // in the work folder, e.g. "RepFile.BIN"
  std::size_t recordSize = 0;
  std::string xmlPath;      // FNAME of the rows, "REPORT\REPORT.XML"
  std::string itemLabel;    // progress: xmlPath + itemLabel
  // Progress labels of the start of the list and of each record, when the family has its
  // own (empty: xmlPath + itemLabel).
  std::string startLabel;
  std::string stepLabel;
  int missingCode = 0;
  std::function<ListedFile(std::span<const std::uint8_t> record)> listed;
  // The medium holding the listed file, 0 when none.
  std::function<int(CallContext&, std::span<const std::uint8_t> record)> findMedium;
  // Optional, once FOUND is set in the record: fills the family's further fields (a
  // file size) and decides the outcome; unset, every record is written back and every
  // missing file reported.
  std::function<ExistsOutcome(CallContext&, std::span<std::uint8_t> record, int found)> settle;
};

// Runs one work file (step 2 of the frame); the store must be open.
void CheckWorkFileExistence(CallContext& ctx, const ExistsWorkFile& entry);

// The whole existence export: returns 1 when cancelled, else 0.
std::int32_t RunExistsExport(VarnelCall* call, const RuntimePolicy& policy, const std::vector<ExistsWorkFile>& files);

}  // namespace varnel::runtime
