#pragma once
// A work file of one record type, created anew when opened, records appended in
// document order. A file that cannot be created or written fails the call: an
// existence check over a half-written list would pass documents it never saw.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/record_layouts.h"
#include "shared/work_record.h"

namespace varnel::frame {

template <class Record>
class RecordFile {
 public:
  explicit RecordFile(std::filesystem::path file)
      : file_(std::move(file)), writer_(file_, shared::kRecordSize<Record>) {
    if (!writer_.ok()) throw std::runtime_error(FailureText());
  }
  void Append(const Record& r) { writer_.Write(Encode(r)); }
  // A record encoded before, for a writer that repeats one with a field changed.
  void AppendEncoded(std::span<const std::uint8_t> bytes) { writer_.Write(bytes); }
  // Throws when any record did not reach the file.
  void Close() {
    writer_.Close();
    if (!writer_.ok()) throw std::runtime_error(FailureText());
  }

 private:
  std::string FailureText() const { return "作業ファイル" + file_.filename().string() + "に書き込めません。"; }
  std::filesystem::path file_;
  shared::RecordFileWriter writer_;
};

// Every whole record of a work file; nullopt when it cannot be read. The shared reader
// finds the family's Decode by its record type.
using shared::ReadRecordFile;

}  // namespace varnel::frame
