#include "runtime/idx_data.h"

#include <array>
#include <cstdint>
#include <system_error>

#include "shared/work_record.h"

namespace varnel::runtime {

struct IdxDataWriter::File {
  File(const std::filesystem::path& path) : writer(path, kIdxDataRecordSize) {}
  shared::RecordFileWriter writer;
};

IdxDataWriter::IdxDataWriter(const std::filesystem::path& workFolder) {
  std::error_code ec;
  master_ = !std::filesystem::exists(workFolder / std::string(kMasterIdxDataFile), ec);
  file_ = std::make_unique<File>(workFolder / std::string(master_ ? kMasterIdxDataFile : kWorkIdxDataFile));
}

IdxDataWriter::~IdxDataWriter() = default;

bool IdxDataWriter::ok() const { return file_ && file_->writer.ok(); }

bool IdxDataWriter::Write(std::string_view name, std::string_view value) {
  if (!ok()) return false;
  std::array<std::uint8_t, kIdxDataRecordSize> record{};
  shared::PutText(record, 0, kIdxDataFieldSize, name);
  shared::PutText(record, kIdxDataFieldSize, kIdxDataFieldSize, value);
  return file_->writer.Write(record);
}

void IdxDataWriter::Close() {
  if (file_) file_->writer.Close();
}

std::vector<IdxDataEntry> ReadIdxData(const std::filesystem::path& file) {
  std::vector<IdxDataEntry> out;
  const auto records = shared::ReadRecords(file, kIdxDataRecordSize);
  if (!records) return out;
  for (const auto& r : *records)
    out.push_back({shared::GetText(r, 0, kIdxDataFieldSize), shared::GetText(r, kIdxDataFieldSize, kIdxDataFieldSize)});
  return out;
}

}  // namespace varnel::runtime
