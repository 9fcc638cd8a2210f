/*
 * Writes and reads name and value pairs as fixed-size records. The first writer in a work folder
 * creates the master file; a later one finds it and writes the work file instead.
 */
#include "runtime/idx_data.h"

#include <cstdint>
#include <system_error>

#include "shared/folder_layout.h"
#include "shared/record_layouts.h"

namespace varnel::runtime {

// Defined here so that the header needs no knowledge of the record writer.
struct IdxDataWriter::File {
  File(const std::filesystem::path& path) : writer(path, shared::kRecordSize<shared::IdxDataRecord>) {}
  shared::RecordFileWriter writer;
};

IdxDataWriter::IdxDataWriter(const std::filesystem::path& workFolder) {
  std::error_code ec;
  // Must be decided before the file below is opened, since opening may create the very file looked
  // for. An error in the look-up counts as absent.
  master_ = !std::filesystem::exists(workFolder / std::string(shared::work::kMasterIdxData), ec);
  const std::string_view name = master_ ? shared::work::kMasterIdxData : shared::work::kWorkIdxData;
  file_ = std::make_unique<File>(workFolder / std::string(name));
}

// Placed here because unique_ptr can delete File only where the type is complete.
IdxDataWriter::~IdxDataWriter() = default;

bool IdxDataWriter::ok() const { return file_ && file_->writer.ok(); }

bool IdxDataWriter::Write(std::string_view name, std::string_view value) {
  if (!ok()) return false;
  shared::IdxDataRecord record;
  record.name = std::string(name);
  record.value = std::string(value);
  return file_->writer.Write(shared::Encode(record));
}

void IdxDataWriter::Close() {
  if (file_) file_->writer.Close();
}

std::vector<IdxDataEntry> ReadIdxData(const std::filesystem::path& file) {
  std::vector<IdxDataEntry> out;
  const auto records = shared::ReadRecordFile<shared::IdxDataRecord>(file);
  // An unreadable file gives the same empty list as one without records.
  if (!records) return out;
  for (const auto& r : *records) out.push_back({r.name, r.value});
  return out;
}

}  // namespace varnel::runtime
