#pragma once
// Fixed-record binary work files: little-endian int32 fields and zero-padded CP932 text
// fields. A text longer than its field is cut to at most size-1 bytes on a character boundary.
// Record layouts are declared beside this (records.h) with static_asserts on size and offsets.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_files.h"

namespace varnel::shared {

void PutInt32(std::span<std::uint8_t> record, std::size_t offset, std::int32_t value);
std::int32_t GetInt32(std::span<const std::uint8_t> record, std::size_t offset);
// utf8 -> CP932, cut to fit size-1 bytes, zero-padded to size.
void PutText(std::span<std::uint8_t> record, std::size_t offset, std::size_t size, std::string_view utf8);
// Bytes up to the first zero (or the field's end), CP932 -> UTF-8.
std::string GetText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t size);
// Same, raw CP932 bytes.
std::string GetRawText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t size);

// A short record as if zero-padded to its layout's size.
std::vector<std::uint8_t> PaddedRecord(std::span<const std::uint8_t> bytes, std::size_t size);

// The readers and the writer below take a work file that the run keeps in memory
// (work::KeptInMemory) from there, and every other file from the disk.

// Whether the work file exists (in memory or on disk).
bool WorkFileExists(const std::filesystem::path& file);

// Reads every whole record of a file (a short tail is ignored). Nullopt when unreadable.
std::optional<std::vector<std::vector<std::uint8_t>>> ReadRecords(const std::filesystem::path& file,
                                                                   std::size_t recordSize);
// The same records handed to visit one by one, read in blocks of whole records (memory stays
// one block, whatever the file's size). False when unreadable.
bool VisitRecords(const std::filesystem::path& file, std::size_t recordSize,
                  const std::function<void(std::span<const std::uint8_t>)>& visit);
// The same, telling count the number of whole records first, from the open file.
bool VisitRecords(const std::filesystem::path& file, std::size_t recordSize,
                  const std::function<void(std::span<const std::uint8_t>)>& visit,
                  const std::function<void(std::size_t)>& count);
// The number of whole records the file holds now (0 when it cannot be sized).
std::size_t RecordCount(const std::filesystem::path& file, std::size_t recordSize);
// Appending writer: created (emptied) on open. A file kept in memory is stored whole on Close
// (empty until then); its folder must exist, as on disk.
class RecordFileWriter {
 public:
  RecordFileWriter(const std::filesystem::path& file, std::size_t recordSize);  // truncates
  ~RecordFileWriter();
  RecordFileWriter(const RecordFileWriter&) = delete;
  RecordFileWriter& operator=(const RecordFileWriter&) = delete;
  bool ok() const;   // open and no write failed; after Close, whether everything reached the file
  bool Write(std::span<const std::uint8_t> record);  // false unless exactly recordSize bytes
  void Close();

 private:
  std::FILE* f_ = nullptr;
  std::optional<std::filesystem::path> memoryFile_;  // kept in memory: its name, while open
  platform::memory_files::Bytes memoryBytes_;
  std::size_t recordSize_;
  bool failed_ = false;
  bool closedOk_ = false;
};

}  // namespace varnel::shared
