#pragma once
// Files of a medium are read only when they are regular files inside the medium: a named
// pipe or device would block or never end, and a link could lead to a file elsewhere on
// this machine. A link whose target is a regular file inside the medium is read as that
// file; a dangling link is no file at all.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

enum class MediumFileKind {
  Regular,     // readable: path holds the file to open (links resolved)
  Absent,      // nothing there, or a dangling link
  NotRegular,  // a folder, named pipe, socket or device (or a link to one)
  Outside,     // a link whose target lies outside the medium
};

struct MediumFile {
  MediumFileKind kind = MediumFileKind::Absent;
  std::filesystem::path path;  // Regular: the resolved file; otherwise the path asked for
  std::uint64_t size = 0;      // Regular: its size
  bool ok() const { return kind == MediumFileKind::Regular; }
};

class ListingCache;

// What file (absolute, or relative to root) is for the medium whose root folder is root.
// While listing holds the medium, its root is resolved once for every file asked about.
VARNEL_PLATFORM_API MediumFile InspectMediumFile(const std::filesystem::path& root, const std::filesystem::path& file,
                                                 ListingCache* listing = nullptr);
// FindPathNoCase(root, windowsRel), then InspectMediumFile.
VARNEL_PLATFORM_API MediumFile FindMediumFile(const std::filesystem::path& root, std::string_view windowsRel);
// The same answer; while listing holds the medium, a file is looked up in its listings (a
// plain file reached through real folders without a call of its own, an absent one too).
VARNEL_PLATFORM_API MediumFile FindMediumFile(const std::filesystem::path& root, std::string_view windowsRel,
                                              ListingCache* listing);

// The whole content of a regular file inside the medium; nullopt for anything else or on a
// read error. The file is opened without blocking and checked again once open.
VARNEL_PLATFORM_API std::optional<std::string> ReadMediumFile(const std::filesystem::path& root,
                                                              const std::filesystem::path& file,
                                                              ListingCache* listing = nullptr);
// Copies a regular file inside the medium to target (replaced). False, and no target left
// behind, for anything else.
VARNEL_PLATFORM_API bool CopyMediumFile(const std::filesystem::path& root, const std::filesystem::path& file,
                                        const std::filesystem::path& target, ListingCache* listing = nullptr);

// An open regular file of the medium, read in chunks (bounded memory for large files).
class VARNEL_PLATFORM_API MediumFileReader {
 public:
  MediumFileReader() = default;
  // Opens file when it is a regular file inside root; kind() tells why not otherwise.
  MediumFileReader(const std::filesystem::path& root, const std::filesystem::path& file,
                   ListingCache* listing = nullptr);
  ~MediumFileReader();
  MediumFileReader(const MediumFileReader&) = delete;
  MediumFileReader& operator=(const MediumFileReader&) = delete;

  bool IsOpen() const;
  MediumFileKind kind() const { return kind_; }
  // Up to size bytes into buffer: the count, 0 at the end, -1 on a read error.
  long long Read(char* buffer, std::size_t size);

 private:
  MediumFileKind kind_ = MediumFileKind::Absent;
#if defined(_WIN32)
  void* file_ = nullptr;  // std::FILE*
#else
  int fd_ = -1;
#endif
};

}  // namespace varnel::platform
