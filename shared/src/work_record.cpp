/*
 * Packs numbers and text into byte records, and reads and writes files made of equal-sized records
 * with no header or separator. The file functions first ask work::KeptInMemory whether a path
 * lives in platform::memory_files or on disk, and both branches drop an incomplete record at the
 * end. RecordFileWriter makes that choice once, in its constructor; Write then adds records, and
 * Close finishes the file and settles what ok() reports. A memory file's records are published
 * only by Close, so readers find it empty until then.
 */
#include "shared/work_record.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>

#include "platform/cp932.h"
#include "platform/memory_files.h"
#include "shared/folder_layout.h"

namespace varnel::shared {
namespace {

// A field that does not lie inside the record is treated as absent rather than overrun.
bool Fits(std::size_t recordSize, std::size_t offset, std::size_t size) {
  // Testing offset first keeps the subtraction from wrapping, and offset + size, which could
  // overflow, is never formed. With a 10-byte record, offset 8 and size 4, 4 <= 2 fails.
  return offset <= recordSize && size <= recordSize - offset;
}

std::FILE* OpenFile(const std::filesystem::path& file, bool write) {
#if defined(_WIN32)
  // Paths are wide strings on Windows, hence _wfopen; the b mode stops newline translation from
  // altering record bytes.
  return ::_wfopen(file.c_str(), write ? L"wb" : L"rb");
#else
  return std::fopen(file.c_str(), write ? "wb" : "rb");
#endif
}

}  // namespace

std::vector<std::uint8_t> PaddedRecord(std::span<const std::uint8_t> bytes, std::size_t size) {
  std::vector<std::uint8_t> full(size, 0);
  std::copy_n(bytes.begin(), std::min(size, bytes.size()), full.begin());
  return full;
}

void PutInt32(std::span<std::uint8_t> record, std::size_t offset, std::int32_t value) {
  if (!Fits(record.size(), offset, 4)) return;
  auto u = static_cast<std::uint32_t>(value);
  // Low byte first whatever the host's byte order: 300 is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t GetInt32(std::span<const std::uint8_t> record, std::size_t offset) {
  // A field outside the record reads as 0, which the caller can't tell from a stored 0.
  if (!Fits(record.size(), offset, 4)) return 0;
  std::uint32_t u = 0;
  // Each byte is widened to unsigned before the shift; as a promoted int, a high byte of 80 or
  // more would shift into the sign bit.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(record[offset + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

void PutText(std::span<std::uint8_t> record, std::size_t offset, std::size_t size, std::string_view utf8) {
  if (size == 0 || !Fits(record.size(), offset, size)) return;
  platform::PutCp932Field(utf8, record.subspan(offset, size));
}

namespace {

// A field's bytes up to its first zero, in place.
std::string_view RawField(std::span<const std::uint8_t> record, std::size_t offset, std::size_t size) {
  if (offset >= record.size()) return {};
  // Unlike PutText, which skips a field that doesn't fit, reading clips it: offset 8 and size 4 in
  // a 10-byte record give the last 2 bytes.
  if (size > record.size() - offset) size = record.size() - offset;
  const char* const begin = reinterpret_cast<const char*>(record.data() + offset);
  const void* const zero = std::memchr(begin, 0, size);
  // A completely filled field has no zero, so its full size is the length. The view points into
  // record and must not outlive it.
  return std::string_view(begin, zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin) : size);
}

}  // namespace

std::string GetRawText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t size) {
  return std::string(RawField(record, offset, size));
}

std::string GetText(std::span<const std::uint8_t> record, std::size_t offset, std::size_t size) {
  return platform::Cp932ToUtf8(RawField(record, offset, size));
}

bool WorkFileExists(const std::filesystem::path& file) {
  if (work::KeptInMemory(file)) return platform::memory_files::Find(file) != nullptr;
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

std::optional<std::vector<std::vector<std::uint8_t>>> ReadRecords(const std::filesystem::path& file,
                                                                   std::size_t recordSize) {
  // A zero size would divide by zero below and never advance the loop.
  if (recordSize == 0) return std::nullopt;
  if (work::KeptInMemory(file)) {
    const auto bytes = platform::memory_files::Find(file);
    if (!bytes) return std::nullopt;
    std::vector<std::vector<std::uint8_t>> records;
    records.reserve(bytes->size() / recordSize);
    // With 10 bytes and records of 4, those at 0 and 4 are taken; the last 2 bytes are left out.
    for (std::size_t at = 0; at + recordSize <= bytes->size(); at += recordSize)
      records.emplace_back(bytes->data() + at, bytes->data() + at + recordSize);
    return records;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::vector<std::uint8_t>> records;
  std::vector<std::uint8_t> record(recordSize);
  // A partial last record makes the read fail, so it is never pushed. An empty file gives an empty
  // list, not nullopt.
  while (in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(recordSize))) {
    records.push_back(record);
  }
  // Reaching the end sets only the eof and fail bits; bad means a real read error, and then the
  // records already read are discarded.
  if (in.bad()) return std::nullopt;
  return records;
}

bool VisitRecords(const std::filesystem::path& file, std::size_t recordSize,
                  const std::function<void(std::span<const std::uint8_t>)>& visit) {
  return VisitRecords(file, recordSize, visit, nullptr);
}

bool VisitRecords(const std::filesystem::path& file, std::size_t recordSize,
                  const std::function<void(std::span<const std::uint8_t>)>& visit,
                  const std::function<void(std::size_t)>& count) {
  if (recordSize == 0) return false;
  if (work::KeptInMemory(file)) {
    const auto bytes = platform::memory_files::Find(file);
    if (!bytes) return false;
    // The count comes before the first visit, so a caller can reserve room.
    if (count) count(bytes->size() / recordSize);
    for (std::size_t at = 0; at + recordSize <= bytes->size(); at += recordSize)
      visit(std::span<const std::uint8_t>(bytes->data() + at, recordSize));
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // A first block of some 4 KiB holds a small file whole (a work file is read often: neither its
  // path nor the open file is sized then); a larger file is sized once and read on in blocks
  // of some 64 KiB of whole records. Only the bytes read are ever looked at.
  std::size_t size = std::max<std::size_t>(1, 4096 / recordSize) * recordSize;
  std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size]);
  in.read(reinterpret_cast<char*>(block.get()), static_cast<std::streamsize>(size));
  std::size_t got = static_cast<std::size_t>(in.gcount());
  // Still good only if the block was filled completely, so more may follow. The position is
  // restored after measuring, or the next read would start at the end.
  if (in) {
    const std::streampos at = in.tellg();
    const std::streamoff total = in.seekg(0, std::ios::end).tellg();
    in.seekg(at);
    if (!in) return false;
    if (count && total >= 0) count(static_cast<std::size_t>(total) / recordSize);
  } else if (count) {
    count(got / recordSize);
  }
  for (bool first = true;; first = false) {
    if (!first) {
      in.read(reinterpret_cast<char*>(block.get()), static_cast<std::streamsize>(size));
      got = static_cast<std::size_t>(in.gcount());
    }
    for (std::size_t at = 0; at + recordSize <= got; at += recordSize) {
      // The span is valid only during the call, since the block is refilled or replaced
      // afterwards.
      visit(std::span<const std::uint8_t>(block.get() + at, recordSize));
    }
    // Tested after the visits because a short last read fails the stream yet still delivers whole
    // records.
    if (!in) break;
    if (first) {
      size = std::max<std::size_t>(1, 65536 / recordSize) * recordSize;
      block.reset(new std::uint8_t[size]);
    }
  }
  // On false, visit may already have received some records.
  return !in.bad();
}

std::size_t RecordCount(const std::filesystem::path& file, std::size_t recordSize) {
  if (recordSize == 0) return 0;
  if (work::KeptInMemory(file)) {
    const auto bytes = platform::memory_files::Find(file);
    return bytes ? bytes->size() / recordSize : 0;
  }
  std::error_code ec;
  // A missing or unreadable file sets ec and counts as 0 records, the same as an empty one.
  const auto size = std::filesystem::file_size(file, ec);
  return ec || recordSize == 0 ? 0 : static_cast<std::size_t>(size) / recordSize;
}

RecordFileWriter::RecordFileWriter(const std::filesystem::path& file, std::size_t recordSize)
    : recordSize_(recordSize) {
  if (!work::KeptInMemory(file)) {
    f_ = OpenFile(file, true);
    return;
  }
  std::error_code ec;
  const std::filesystem::path folder = file.parent_path();
  // Refuses a memory file whose folder doesn't exist on disk, as opening a disk file there would
  // fail; a bare file name skips the test.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return;
  // Replaces earlier contents at once, as opening with wb does on disk.
  platform::memory_files::Store(file, {});
  memoryFile_ = file;
}

RecordFileWriter::~RecordFileWriter() { Close(); }

// While a file is open the answer comes from failed_, afterwards from the result Close kept.
bool RecordFileWriter::ok() const { return f_ != nullptr || memoryFile_ ? !failed_ : closedOk_; }

bool RecordFileWriter::Write(std::span<const std::uint8_t> record) {
  if (memoryFile_ && record.size() == recordSize_) {
    try {
      memoryBytes_.Append(record.data(), record.size());
    } catch (const std::bad_alloc&) {
      failed_ = true;
      return false;
    }
    return true;
  }
  // A record of the wrong size is refused through the return value alone; failed_ stays unchanged.
  if (f_ == nullptr || record.size() != recordSize_) return false;
  if (std::fwrite(record.data(), 1, record.size(), f_) != record.size()) {
    failed_ = true;
    return false;
  }
  return true;
}

void RecordFileWriter::Close() {
  if (memoryFile_) {
    // The collected bytes are stored even after a failed Write; closedOk_ tells the caller.
    // Resetting memoryFile_ makes a second Close, such as the destructor's, do nothing.
    platform::memory_files::Store(*memoryFile_, std::move(memoryBytes_));
    memoryFile_.reset();
    closedOk_ = !failed_;
    return;
  }
  if (f_ == nullptr) return;
  // fclose stands first so that it runs even after a failed write; it also flushes buffered bytes,
  // so a full disk may show only here.
  bool good = std::fclose(f_) == 0 && !failed_;
  f_ = nullptr;
  closedOk_ = good;
}

}  // namespace varnel::shared
