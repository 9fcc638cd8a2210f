#pragma once
// Paths of the viewer. They are built as the management files spell them (the medium
// root, then parts joined with this system's separator) and resolved against the medium
// only at the file system, without regard to letter case, because media come from Windows.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/listing_cache.h"

namespace varnel::viewer {

inline constexpr char kSep = static_cast<char>(std::filesystem::path::preferred_separator);

// Every "\" and "/" as this system's separator.
std::string NativeSeparators(std::string_view path);
// base, a separator, rel (its separators made native); never two separators in a row at
// the joint, and base alone when rel is empty or only separators.
std::string JoinPath(std::string_view base, std::string_view rel);
// The folder given with a separator at its end (a bare root keeps its one).
std::string WithTrailingSeparator(std::string_view folder);
// One trailing separator removed; a path that is only a separator (the root "/") is kept.
std::string StripOneTrailingSeparator(std::string_view path);
// Extension with its dot (".XML") after the last separator; empty when there is none.
std::string ExtensionOf(std::string_view path);
// The parts of a text between separators, empty ones included ("a//b" gives three).
std::vector<std::string> SplitAt(std::string_view text, char separator);
// A network path: two leading separators.
bool IsNetworkPath(std::string_view path);

// What an entry of a medium is to the viewer. Only what lies inside the medium is read:
// a link is taken as its target when that is a file inside the medium; a link that leads
// out of it, or to a folder, or nowhere, and a pipe, socket or device are entries that
// cannot be opened (a pipe or device would block the viewer or never end).
enum class EntryKind {
  Absent,   // nothing there, or below the root only through a link
  File,     // a regular file inside the medium
  Folder,   // a real folder inside the medium
  Outside,  // a link whose target lies outside the medium
  Special,  // a pipe, socket or device, or a link to a folder or to nothing
};
struct MediumEntry {
  EntryKind kind = EntryKind::Absent;
  std::filesystem::path path;  // the entry as found on the medium (not Absent)
  std::uint64_t size = 0;      // File: its size
};

// Looks paths up on one medium.
class MediumFiles {
 public:
  explicit MediumFiles(std::string root = {});
  const std::string& Root() const { return root_; }
  // The root as the file system takes it.
  const std::filesystem::path& RootPath() const { return rootPath_; }
  // RootPath's text with a separator at its end, which every path found below it starts with;
  // empty without a root.
  const std::string& RootText() const { return rootText_; }
  // The entry a path names, found below the root without regard to letter case; Absent
  // when there is none or the path leads out of the root.
  MediumEntry Look(std::string_view path) const;
  // The file or folder a path names; nullopt for anything else.
  std::optional<std::filesystem::path> Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Find(path).has_value(); }
  bool IsFolder(std::string_view path) const { return Look(path).kind == EntryKind::Folder; }
  bool IsFile(std::string_view path) const { return Look(path).kind == EntryKind::File; }
  // The text (UTF-8) of Look(path).path when that is a File, else nullopt: a page's documents,
  // found in the listing of their folder, read once, without a look of their own; anything
  // but a plain file of a listed folder is left to Look.
  std::optional<std::string> FileText(std::string_view path) const;

 private:
  std::string root_;
  std::filesystem::path rootPath_;  // the root as the file system takes it, normalised once
  // The real folders found for the folder parts of paths looked up (nullopt: none), so that
  // the many documents of one folder find it once. Held as long as this object: one page.
  mutable std::map<std::string, std::optional<std::filesystem::path>> folders_;
  // The listings of the folders in which a name was not found as spelled, each read once: a
  // page of many documents, some missing, is made in time linear in them.
  mutable platform::ListingCache listings_;
  std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, const std::string& name) const;
  // The real folder of a folder part (in Windows form) of paths looked up, found once.
  const std::optional<std::filesystem::path>& RealFolder(const std::string& key) const;
  // The folders of FileText's paths by the text between the root and the name: the real
  // folder's text with a separator at its end, and its listing (null: Look answers).
  struct ListedFolder {
    bool plain = true;                // false: the text is not in normal form, Look answers
    std::optional<std::string> text;  // nullopt: the folder is not there
    const std::vector<platform::DirEntry>* entries = nullptr;
  };
  mutable std::map<std::string, ListedFolder, std::less<>> listedFolders_;
  std::string rootText_;  // rootPath_'s text with a separator at its end; empty: no root
};

// The message for an entry that cannot be opened (a link out of the medium, a special
// entry), naming it; nullopt for any other entry.
std::optional<std::string> CannotOpenText(const MediumEntry& entry);

}  // namespace varnel::viewer
