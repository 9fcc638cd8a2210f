#pragma once
// What each medium holds: the folder lists that the existence exports search, and the
// folders and files of the media tree that the folder, undeclared-item and path-length
// checks read (both in MediaTree, media_tree.h). Walks are sorted by upper-cased name and
// never enter a symbolic link; standard folders are found without regard to letter case.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/listing_cache.h"
#include "platform/medium_file.h"
#include "platform/paths.h"

namespace varnel::engine {

struct Engine;

// Attribute bits of a listed entry, in the Windows form the walks filter on.
inline constexpr std::uint16_t kAttrReadOnly = 0x0001;
inline constexpr std::uint16_t kAttrHidden = 0x0002;
inline constexpr std::uint16_t kAttrDirectory = 0x0010;
inline constexpr std::uint16_t kAttrArchive = 0x0020;
// The mask every engine caller passes: all the ordinary attributes.
inline constexpr std::uint16_t kAttrAllMask = 511;

// A name that Windows cannot hold ("<", ">", "*", """, "|", "?", ":" or "\"). Such an
// entry could forge items of the "<n*NAME>" lists, so no walk lists it.
bool IsWindowsUsableName(std::string_view name);

// How the walks take an entry of the medium whose root folder is mediumRoot: a real folder
// is entered; a regular file, or a link to one inside the medium, is a file; a link to a
// folder is listed as an entry and never entered. Left out of every list: a pipe, socket
// or device (kind NotRegular) and a link out of the medium (Outside), both reported once
// by the media tree, and a dangling link (Absent), which is simply no file.
enum class EntryUse { Folder, File, LinkToFolder, LeaveOut };
struct MediumEntry {
  EntryUse use = EntryUse::LeaveOut;
  platform::MediumFileKind kind = platform::MediumFileKind::Absent;  // why it is left out
  std::uint64_t size = 0;  // File: its size (the target's for a link) when listed with sizes
};
// entry is listed in folder; its path is made only when the listing cannot tell (a link, an
// entry of unknown type), so a walk makes none for a plain file or folder.
MediumEntry ClassifyMediumEntry(const std::filesystem::path& mediumRoot, const std::filesystem::path& folder,
                                const platform::DirEntry& entry);

// Size of an enumerated entry as the lists carry it: the whole size, 2 GiB and more
// included (the work files keep its lower 32 bits); 0 for a folder or a link.
std::uint64_t GetListedFileSize(const platform::DirEntry& entry);
// The same for a classified entry: the file's size (its target's for a link), else 0.
std::uint64_t GetListedFileSize(const MediumEntry& entry);

// How a listing walks: which attributes pass, whether the list is emptied first, whether
// sub-folders are entered and end in "\", and whether the read-only mark is cleared on
// the way (which changes the medium, so such a walk never reads a cached listing).
struct ListingOptions {
  std::uint16_t attributeMask = kAttrAllMask;
  bool includeWithoutAttributes = true;
  bool clearList = true;
  bool recurse = true;
  bool folderBackslash = true;
  bool resetAttributes = false;
};

// The recursive listings. folderPath is the folder's text (native root, "\" below it);
// listed paths are folderPath + "\"-separated relative paths. Folders are entered only
// when real directories; a name Windows cannot hold is left out with what lies below it,
// and so is every entry ClassifyMediumEntry leaves out (mediumRoot: the medium's root
// folder; empty: folderPath itself; listing: where the folders are listed once, if given).
// Every folder (with the trailing "\" when folderBackslash) and every .XML and .DTD file.
void ListFilesRecursive(const std::string& folderPath, std::vector<std::string>& list,
                        const ListingOptions& options = {}, const std::filesystem::path& mediumRoot = {},
                        platform::ListingCache* listing = nullptr);
// Every entry passing the attribute filter, folders and files alike.
void ListEntriesRecursive(const std::string& folderPath, std::vector<std::string>& list,
                          const ListingOptions& options = {}, const std::filesystem::path& mediumRoot = {},
                          platform::ListingCache* listing = nullptr);
// As ListEntriesRecursive, a file listed as its path + "*" + its size.
void ListDrawingEntries(const std::string& folderPath, std::vector<std::string>& list,
                        const ListingOptions& options = {}, const std::filesystem::path& mediumRoot = {},
                        platform::ListingCache* listing = nullptr);

// Appends the medium in hand (MediaRoot, MediaNo) to the folder lists of the check
// targets and to the whole medium's list (state.media.folderLists[kListWholeMedium]).
void LoadFolderStructure(Engine& engine);
// Appends every folder and file of the medium to state.media.folders and files, and
// reports each name that Windows cannot hold as a file-structure error.
void AppendMediaTree(Engine& engine);

}  // namespace varnel::engine
