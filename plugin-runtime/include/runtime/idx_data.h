#pragma once
// MasterIdxData.BIN / WorkIdxData.BIN: one 2048-byte record (element name, value; CP932,
// zero-padded, at most 1023 bytes each) per text node of the management file. The first
// management file of a run writes the master file, every later one the work file.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::runtime {

class IdxDataWriter {
 public:
  // Creates MasterIdxData.BIN when it does not exist yet, else (re)creates WorkIdxData.BIN.
  explicit IdxDataWriter(const std::filesystem::path& workFolder);
  ~IdxDataWriter();
  IdxDataWriter(const IdxDataWriter&) = delete;
  IdxDataWriter& operator=(const IdxDataWriter&) = delete;

  bool IsMaster() const { return master_; }
  bool ok() const;
  bool Write(std::string_view name, std::string_view value);
  void Close();

 private:
  bool master_ = false;
  struct File;
  std::unique_ptr<File> file_;
};

struct IdxDataEntry {
  std::string name;
  std::string value;
};
// Every record of an index-data file; empty when unreadable.
std::vector<IdxDataEntry> ReadIdxData(const std::filesystem::path& file);

}  // namespace varnel::runtime
