#pragma once
// Paths. Data keeps the Windows form ("REPORT\REPORT.XML"); convert only at the file system.
// Media come from Windows and this file system may be case-sensitive, so relative
// paths below a root are looked up without regard to letter case.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/export.h"

namespace varnel::platform {

// "REPORT\REPORT.XML" -> REPORT/REPORT.XML (native separators).
VARNEL_PLATFORM_API std::filesystem::path FromWindowsPath(std::string_view windowsPath);
// Native path -> text with "\" separators.
VARNEL_PLATFORM_API std::string ToWindowsPath(const std::filesystem::path& path);
// The path's text as UTF-8 with its own separators, as a message shows it to the user.
VARNEL_PLATFORM_API std::string PathToUtf8(const std::filesystem::path& path);
// Joins root and a relative path in Windows form.
VARNEL_PLATFORM_API std::filesystem::path JoinWindowsPath(const std::filesystem::path& root,
                                                          std::string_view windowsRel);

// Resolves each component of windowsRel below root, exact spelling first, else the
// first entry (in listing order) whose ASCII-upper-cased name matches. Nullopt when absent.
VARNEL_PLATFORM_API std::optional<std::filesystem::path> FindPathNoCase(const std::filesystem::path& root,
                                                                        std::string_view windowsRel);

struct DirEntry {
  std::string name;           // the name as on disk (UTF-8 on this system)
  bool isDirectory = false;   // a real directory; a symlink to a directory is not one
  bool isSymlink = false;
  bool isRegular = false;     // a regular file itself (not a link, pipe or device)
  std::uint64_t size = 0;     // regular files
};

class ListingCache;

// FindPathNoCase's answer from the listings of listing (each folder on the way listed once):
// the entry found and its path relative to root as on disk. Unknown where a folder on the way
// lists nothing (an empty folder, or one that cannot be read, where a name may still be found
// as spelled): that is for FindPathNoCase to resolve.
struct ListedPath {
  std::filesystem::path rel;
  DirEntry entry;  // its size only when the folder's listing has sizes
  bool sized = false;
};
enum class Listed { Found, Absent, Unknown };
VARNEL_PLATFORM_API Listed FindListedPath(const std::filesystem::path& root, std::string_view windowsRel,
                                          ListingCache& listing, ListedPath& found);
// FindPathNoCase, answered from the listings of listing while it holds the medium.
VARNEL_PLATFORM_API std::optional<std::filesystem::path> FindPathNoCase(const std::filesystem::path& root,
                                                                        std::string_view windowsRel,
                                                                        ListingCache* listing);

// What a listing fills in: sizes cost a stat per regular file, types alone mostly nothing.
enum class DirFields { TypesAndSizes, TypesOnly };

// Entries of one folder sorted by upper-cased name (ties by the name itself);
// "." and ".." left out; never follows symlinks. Empty when unreadable. With TypesOnly
// every size is 0.
VARNEL_PLATFORM_API std::vector<DirEntry> ListDirectory(const std::filesystem::path& folder,
                                                        DirFields fields = DirFields::TypesAndSizes);
// Sets the size of every regular file of a TypesOnly listing of folder (0 where it is gone).
VARNEL_PLATFORM_API void AddSizes(const std::filesystem::path& folder, std::vector<DirEntry>& entries);

// Files below folder at any depth, hidden ones included: regular files, and links to a
// regular file inside root (folder itself when root is empty). Pipes, devices, sockets and
// dangling links are no files; links to folders are never followed. 0 when unreadable. The
// listings of listing are read while it holds the medium.
VARNEL_PLATFORM_API int CountFilesBelow(const std::filesystem::path& folder, ListingCache* listing = nullptr,
                                        const std::filesystem::path& root = {});

// Deletes path and everything below it without following symlinks (a link is removed,
// not its target). Refuses (returns false) unless path lies inside root (or is root).
// A relative path is taken below root. A path that does not exist counts as removed.
VARNEL_PLATFORM_API bool RemoveTreeWithin(const std::filesystem::path& root, const std::filesystem::path& path);

// True when inner is base itself or lies below it, compared component by component (both
// absolute and normalised, or both canonical); a trailing separator of base is ignored.
VARNEL_PLATFORM_API bool IsWithinFolder(const std::filesystem::path& base, const std::filesystem::path& inner);

// A name taken from a document's value and used as one component of a path: not empty,
// no "\" or "/", no drive (":") and no "..". Anything else could lead out of the folder
// the name is meant to lie in.
VARNEL_PLATFORM_API bool IsPlainName(std::string_view name);

// True when path, with its links and ".." resolved, lies below root (resolved alike);
// root itself does not count. The test every copy and delete of a name from a document
// passes before it touches the file system.
VARNEL_PLATFORM_API bool LiesWithin(const std::filesystem::path& root, const std::filesystem::path& path);

// root + names, each a plain name, when the result lies within root; nullopt otherwise.
// Each component that exists is taken as on disk, found without regard to letter case
// (names in documents are compared so on the media's own system); the first one that
// does not exist and those after it are taken as written.
VARNEL_PLATFORM_API std::optional<std::filesystem::path> PathFromNames(const std::filesystem::path& root,
                                                                       std::initializer_list<std::string_view> names);

// Folder of the running executable (a link to it resolved), unless SetProgramFolder named
// another.
VARNEL_PLATFORM_API std::filesystem::path ProgramFolder();

// The program folder of this process from now on, for the developer tools that are built
// outside it and act on it (a plug-in they load reads its data there too).
VARNEL_PLATFORM_API void SetProgramFolder(const std::filesystem::path& folder);

}  // namespace varnel::platform
