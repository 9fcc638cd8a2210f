/*
 * Holds whole files in memory in one process-wide table, under their absolute, normalised paths.
 * KeepBelow sets the folder whose files may be kept and empties the table; MayKeep tests a path
 * against it, Store and Find share buffers through it, and EraseBelow drops a subtree. One mutex
 * guards the folder and the map, but not the bytes of a buffer already handed out.
 */
#include "platform/memory_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <mutex>
#include <string>
#include <utility>

namespace varnel::platform::memory_files {
namespace {

struct Table {
  std::mutex mutex;
  std::string keptFolder;  // its key with a '/' at the end; empty: nothing is kept
  std::map<std::string, std::shared_ptr<Bytes>> files;
};

Table& TheTable() {
  static Table table;
  return table;
}

std::string Key(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) full = file;
  return full.lexically_normal().generic_string();
}

std::string FolderKey(const std::filesystem::path& folder) {
  std::string key = Key(folder);
  // The closing slash stops a prefix test for "/tmp/a" from matching "/tmp/ab/x".
  if (key.empty() || key.back() != '/') key += '/';
  return key;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

}  // namespace

Bytes::~Bytes() { std::free(data_); }

Bytes::Bytes(Bytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

Bytes& Bytes::operator=(Bytes&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void Bytes::Append(const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  if (count > capacity_ - size_) {
    // Doubling keeps repeated appends cheap: 10000 bytes into an empty buffer take 4096 to 8192 to
    // 16384.
    std::size_t capacity = std::max<std::size_t>(capacity_ * 2, 4096);
    while (capacity - size_ < count) capacity *= 2;
    void* grown = std::realloc(data_, capacity);
    // A failed realloc leaves the old block alone, so data_ and its contents stay valid after the
    // throw.
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<std::uint8_t*>(grown);
    capacity_ = capacity;
  }
  std::memcpy(data_ + size_, bytes, count);
  size_ += count;
}

void KeepBelow(const std::filesystem::path& folder) {
  std::string key = folder.empty() ? std::string() : FolderKey(folder);
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  t.files.clear();
  t.keptFolder = std::move(key);
}

bool MayKeep(const std::filesystem::path& file) {
  const std::string key = Key(file);
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  return !t.keptFolder.empty() && key.size() > t.keptFolder.size() && StartsWith(key, t.keptFolder);
}

// Does not check the kept folder; that is MayKeep's answer. An earlier buffer under the same key
// is replaced.
void Store(const std::filesystem::path& file, Bytes bytes) {
  auto shared = std::make_shared<Bytes>(std::move(bytes));
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  t.files[Key(file)] = std::move(shared);
}

std::shared_ptr<Bytes> Find(const std::filesystem::path& file) {
  const std::string key = Key(file);
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  const auto it = t.files.find(key);
  // The caller shares ownership, so the buffer outlives a later erase or replacement.
  return it == t.files.end() ? nullptr : it->second;
}

void EraseBelow(const std::filesystem::path& folder) {
  const std::string prefix = FolderKey(folder);
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  // Keys are sorted, so those with the prefix stand together from lower_bound on, and the first
  // mismatch ends the walk.
  for (auto it = t.files.lower_bound(prefix); it != t.files.end() && StartsWith(it->first, prefix);)
    it = t.files.erase(it);
}

}  // namespace varnel::platform::memory_files
