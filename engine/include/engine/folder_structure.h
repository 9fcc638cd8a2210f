#pragma once
// What each medium holds: the folder lists FolderFileList that the existence exports
// search, and the media tree (MediaFolderTbl, MediaFileTbl) of the folder, undeclared-item
// and path-length checks. Walks are sorted by upper-cased name and never enter a
// symbolic link; standard folders are found without regard to letter case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Size of an enumerated entry as the lists carry it: the whole size, 2 GiB and more
// included (the work files keep its lower 32 bits); 0 for a folder or a link.
std::uint64_t GetListedFileSize(const platform::DirEntry& entry);

// The recursive listings. folderPath is the folder's text (native root, "\" below it);
// listed paths are folderPath + "\"-separated relative paths. Folders are entered only
// when real directories; a name Windows cannot hold is left out with what lies below it.
// Every folder (with the trailing "\" when folderBackslash) and every .XML and .DTD file.
void ListFilesRecursive(const std::string& folderPath, std::uint16_t attributeMask, bool includeWithoutAttributes,
                        bool clearList, std::vector<std::string>& list, bool recurse, bool folderBackslash,
                        bool resetAttributes);
// Every entry passing the attribute filter, folders and files alike.
void ListEntriesRecursive(const std::string& folderPath, std::uint16_t attributeMask, bool includeWithoutAttributes,
                          bool clearList, std::vector<std::string>& list, bool recurse, bool folderBackslash,
                          bool resetAttributes);
// As ListEntriesRecursive, a file listed as its path + "*" + its size.
void ListDrawingEntries(const std::string& folderPath, std::uint16_t attributeMask, bool includeWithoutAttributes,
                        bool clearList, std::vector<std::string>& list, bool recurse, bool folderBackslash,
                        bool resetAttributes);

// Appends the medium in hand (MediaRoot, MediaNo) to the folder lists of the check
// targets and to entry 20.
void LoadFolderStructure(Engine& engine);
// Appends every folder and file of the medium to MediaFolderTbl and MediaFileTbl, and
// reports each name that Windows cannot hold as a file-structure error.
void AppendMediaTree(Engine& engine);

}  // namespace varnel::engine
