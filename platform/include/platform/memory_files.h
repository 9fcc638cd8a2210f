#pragma once
// Files a run keeps in the process's memory instead of on disk: work files that no program
// outside the process reads, written by one plug-in call and read by later calls and by the
// main program. Only a process that runs the checks keeps any (KeepBelow, its work folder):
// elsewhere, as for a plug-in called by a tool, every work file is on disk. One table per
// process (this library's), keyed by the file's path made absolute and lexically normal, so
// that the program and its plug-ins name a file alike. All checking runs on one thread; the
// table is locked all the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/export.h"

namespace varnel::platform::memory_files {

// A file's bytes. Appending grows the buffer with realloc, which moves a large one by its
// pages instead of copying it: a list of many records is written without copies.
class VARNEL_PLATFORM_API Bytes {
 public:
  Bytes() = default;
  ~Bytes();
  Bytes(Bytes&& other) noexcept;
  Bytes& operator=(Bytes&& other) noexcept;
  Bytes(const Bytes&) = delete;
  Bytes& operator=(const Bytes&) = delete;

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  void Append(const std::uint8_t* bytes, std::size_t count);  // throws std::bad_alloc

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// From now on the files below folder may be kept (none for an empty folder); what was kept
// before is forgotten.
VARNEL_PLATFORM_API void KeepBelow(const std::filesystem::path& folder);
// Whether the file lies below the folder whose files may be kept.
VARNEL_PLATFORM_API bool MayKeep(const std::filesystem::path& file);
// Puts the file's bytes in place of what it held (created anew).
VARNEL_PLATFORM_API void Store(const std::filesystem::path& file, Bytes bytes);
// The file's bytes, which the caller may change in place; null when there is no such file.
VARNEL_PLATFORM_API std::shared_ptr<Bytes> Find(const std::filesystem::path& file);
// Forgets every file below the folder (a work folder removed or made anew).
VARNEL_PLATFORM_API void EraseBelow(const std::filesystem::path& folder);

}  // namespace varnel::platform::memory_files
