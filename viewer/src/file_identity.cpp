#include "viewer/file_identity.h"

#include <cstring>
#include <memory>
#include <system_error>

#include "platform/medium_file.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

// FNV-1a over 64-bit words (the tail byte by byte): a large file is taken at a fraction of a
// byte-wise digest's cost, and any changed byte changes a word.
class WordDigest {
 public:
  void Add(const char* bytes, std::size_t size) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, 8);
      Mix(word);
    }
    for (; at < size; ++at) Mix(static_cast<unsigned char>(bytes[at]));
  }
  std::uint64_t Value() const { return value_; }

 private:
  void Mix(std::uint64_t word) { value_ = (value_ ^ word) * 0x100000001b3ULL; }
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::optional<FileIdentity> IdentityOf(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  FileIdentity identity;
  identity.file = file;
  identity.modified = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  platform::MediumFileReader in(root, file);
  if (!in.IsOpen()) return std::nullopt;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  const std::unique_ptr<char[]> buffer(new char[kChunk]);
  // Each chunk is filled whole before it is taken (but the last): equal bytes give an equal
  // digest however the reads split them.
  WordDigest digest;
  for (bool end = false; !end;) {
    std::size_t filled = 0;
    while (filled < kChunk) {
      const long long got = in.Read(buffer.get() + filled, kChunk - filled);
      if (got < 0) return std::nullopt;
      if (got == 0) {
        end = true;
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    digest.Add(buffer.get(), filled);
    identity.size += filled;
  }
  if (fs::last_write_time(file, ec) != identity.modified || ec) return std::nullopt;
  identity.digest = digest.Value();
  return identity;
}

std::optional<FolderTimes> FolderTimesOf(const fs::path& root) {
  std::error_code ec;
  FolderTimes times;
  times.emplace_back(std::string(), fs::last_write_time(root, ec));
  if (ec) return std::nullopt;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // A link is an entry of its folder; what it leads to is not the medium's to watch.
    if (it->is_symlink(ec) || !it->is_directory(ec)) continue;
    const auto time = it->last_write_time(ec);
    if (ec) return std::nullopt;
    times.emplace_back(it->path().lexically_relative(root).generic_string(), time);
  }
  if (ec) return std::nullopt;
  return times;
}

}  // namespace varnel::viewer
