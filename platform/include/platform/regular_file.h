#pragma once
// Files the programs write for whoever started them (a report, a failure reason) are only
// ever regular files, and whole or absent: the bytes go into a new file of the folder under a
// name of its own, which is then renamed over the final name. A link or hard link standing
// at the final name is replaced, never written through; a folder, named pipe, socket or
// device there is refused at once (a pipe would block the writer until someone reads it).
// A cut write (a full disk) leaves nothing at the final name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/export.h"

namespace varnel::platform {

enum class RegularFileWrite {
  Written,
  NotRegular,   // a folder, named pipe, socket or device stands at the path
  CannotOpen,   // the file could not be created (no folder, no right)
  WriteFailed,  // created, but the bytes could not all be written
};

// Whether a file's bytes reach the disk before it takes its name. A file left for the user
// must be whole or absent even after a power cut; one that only a program of this run reads
// (a verdict, a report in the private work folder) is gone with the run anyway, and syncing
// it would cost more than writing it.
enum class Lasting { SurvivesCrash, ForThisRun };

// Which file or folder a path names, wherever the path leads.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Links followed; nullopt when nothing is there.
VARNEL_PLATFORM_API std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// What stands at a name of a folder, a link not followed.
enum class EntryKind { Absent, Regular, Link, Other };

// A folder held open as it was judged: what is written through it lands in that folder even
// when its path is later made to lead elsewhere.
class VARNEL_PLATFORM_API OutputFolder {
 public:
  // The folder at path (links on the way followed); nullptr when it is no folder or cannot
  // be opened.
  static std::unique_ptr<OutputFolder> Open(const std::filesystem::path& folder);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // The path it was opened by.
  const std::filesystem::path& Path() const { return path_; }
  // The folder held, wherever it is now.
  std::optional<FileIdentity> Identity() const;
  // True when the folder held, or a folder above it, is one of folders: it lies inside one
  // of them now, by whatever path it is reached.
  bool LiesIn(const std::vector<FileIdentity>& folders) const;
  EntryKind KindOf(std::string_view name) const;
  // Removes the regular file or link at name (never what a link leads to); true when
  // nothing of it is left or nothing was there.
  bool Remove(std::string_view name) const;
  // Writes bytes into a new file of the folder and renames it over name.
  RegularFileWrite Replace(std::string_view name, std::string_view bytes,
                           Lasting lasting = Lasting::SurvivesCrash) const;
  // The same with the bytes of the file source.
  RegularFileWrite ReplaceWithCopy(std::string_view name, const std::filesystem::path& source) const;

 private:
  friend class NewFile;
  OutputFolder(int handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
  int handle_;
  std::filesystem::path path_;
};

// A new file of a folder under a name of its own, renamed over its final name by Commit and
// removed when it was not.
class VARNEL_PLATFORM_API NewFile {
 public:
  NewFile(const OutputFolder& folder, std::string finalName, Lasting lasting = Lasting::SurvivesCrash);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool Opened() const { return descriptor_ >= 0; }
  // The open file (a C runtime descriptor) for writers that take one; -1 when not opened.
  int Descriptor() const { return descriptor_; }
  // The new file's own path, to read it back before it is committed.
  std::filesystem::path Path() const { return folder_.Path() / std::filesystem::path(tempName_); }
  bool Write(std::string_view bytes);
  // Closes the file and renames it over the final name; anything but Written leaves the
  // final name as it was and the new file gone.
  RegularFileWrite Commit();

 private:
  const OutputFolder& folder_;
  std::string finalName_;
  std::string tempName_;
  Lasting lasting_;
  int descriptor_ = -1;
  bool failed_ = false;
  bool committed_ = false;
};

// Writes bytes at path whole or not at all, through its folder as above.
VARNEL_PLATFORM_API RegularFileWrite WriteRegularFile(const std::filesystem::path& path, std::string_view bytes,
                                                      Lasting lasting = Lasting::SurvivesCrash);

}  // namespace varnel::platform
