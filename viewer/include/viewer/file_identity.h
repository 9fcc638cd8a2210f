#pragma once
// What tells one state of a file from another without keeping its bytes: its size, its
// modification time and a digest of every byte. A page made from a file stands for it as
// long as these are the same.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnel::viewer {

struct FileIdentity {
  std::filesystem::path file;
  std::uint64_t size = 0;
  std::filesystem::file_time_type modified;
  std::uint64_t digest = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of a regular file inside the medium at root as it reads now; nullopt when it
// cannot be read whole or changed while it was read.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& root, const std::filesystem::path& file);

// Every folder of the medium at root (root first, links not followed) with its modification
// time, which any entry made, removed or renamed in it changes: what a page's links found or
// missed stands as long as these do. Nullopt when a folder cannot be read.
using FolderTimes = std::vector<std::pair<std::string, std::filesystem::file_time_type>>;
std::optional<FolderTimes> FolderTimesOf(const std::filesystem::path& root);

}  // namespace varnel::viewer
