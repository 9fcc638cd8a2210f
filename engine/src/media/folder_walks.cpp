/*
 * Lists what lies below a folder of the medium as text paths with "\" between names, in three
 * forms that share one recursive walk. The public list functions go through List, which settles
 * the root and the listing cache, into Walk, which skips unusable names, lets ClassifyMediumEntry
 * decide what an entry counts as, and then applies the caller's options. Walk carries each folder
 * twice, as a native path for reading and as text for the output, and the two must always name the
 * same folder. Results are appended, a folder before its contents.
 */
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/folder_structure.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

enum class WalkForm { FoldersAndXml, Entries, Drawing };


using platform::EndsWithSeparator;

fs::path ChildPath(const fs::path& folder, const std::string& utf8Name) {
  return folder / fs::path(std::u8string(utf8Name.begin(), utf8Name.end()));
}

// A link is never a folder here, so a walk cannot leave the medium through one.
std::uint16_t EntryAttributes(const MediumEntry& entry) {
  return entry.use == EntryUse::Folder ? kAttrDirectory : kAttrArchive;
}

// An entry name whose extension (from its last ".") is .XML or .DTD in any case.
bool IsXmlOrDtdName(std::string_view name) {
  // The dot must be the fourth character from the end: "A.xml" passes, "A.XMLX" does not, and a
  // bare ".XML" does.
  if (name.size() < 4 || name[name.size() - 4] != '.') return false;
  const std::string_view ext = name.substr(name.size() - 4);
  return platform::EqualsAsciiNoCase(ext, ".XML") || platform::EqualsAsciiNoCase(ext, ".DTD");
}

// Clears what stands for the read-only bit here: the owner may write (links are left alone).
void ResetAttributes(const fs::path& path, const platform::DirEntry& entry) {
  if (entry.isSymlink) return;
  std::error_code ec;
  // A failure ends up in ec and is ignored, so a medium that cannot be written is still listed.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
}

void Walk(const fs::path& root, const fs::path& native, std::string text, WalkForm form, const ListingOptions& flags,
          std::vector<std::string>& list, platform::ListingCache* listing) {
  if (!EndsWithSeparator(text)) text += '\\';
  std::vector<platform::DirEntry> own;
  // Only the drawing lists carry sizes.
  const auto fields = form == WalkForm::Drawing ? platform::DirFields::TypesAndSizes : platform::DirFields::TypesOnly;
  for (const platform::DirEntry& dirEntry : platform::ListedEntries(listing, native, own, fields)) {
    if (!IsWindowsUsableName(dirEntry.name)) continue;
    const MediumEntry entry = ClassifyMediumEntry(root, native, dirEntry);
    if (entry.use == EntryUse::LeaveOut) continue;
    const bool isFolder = entry.use == EntryUse::Folder;
    if (flags.resetAttributes) ResetAttributes(ChildPath(native, dirEntry.name), dirEntry);
    const std::uint16_t attributes = EntryAttributes(entry);
    const bool passes = (flags.attributeMask & attributes) != 0 || (attributes == 0 && flags.includeWithoutAttributes);
    const bool enter = flags.recurse && isFolder;
    // In the FoldersAndXml form a folder is listed whatever the attribute mask says, while a file
    // needs both the mask and the extension. The other two forms go by the mask alone.
    const bool listed = form == WalkForm::FoldersAndXml ? isFolder || (passes && IsXmlOrDtdName(dirEntry.name)) : passes;
    // A folder the mask keeps out of the list is still entered when recursing, since entries below
    // it may pass.
    if (!listed && !enter) continue;
    std::string path = text + dirEntry.name;
    if (isFolder && flags.folderBackslash && !EndsWithSeparator(path)) path += '\\';
    if (form == WalkForm::Drawing && listed && !isFolder) {
      // A 1200-byte A.DWG becomes "...\A.DWG*1200". No listed name can hold "*", so the last one
      // marks off the size. A link to a folder also comes here and gets "*0".
      list.push_back(path + "*" + std::to_string(GetListedFileSize(entry)));
    } else if (form == WalkForm::FoldersAndXml && isFolder && !EndsWithSeparator(path) && passes &&
               IsXmlOrDtdName(dirEntry.name)) {
      // A folder named as an XML, without its "\", is listed as a folder and as a match.
      list.push_back(path);
      list.push_back(path);
    } else if (listed) {
      list.push_back(path);
    }
    if (enter) {
      ListingOptions deeper = flags;
      // A false folderBackslash holds for the start folder's direct children only; deeper folders
      // end in "\" regardless. The double entry above can therefore arise only at the first level.
      deeper.folderBackslash = true;
      // path is moved away here, so this call has to stay behind the lines that list it.
      Walk(root, ChildPath(native, dirEntry.name), std::move(path), form, deeper, list, listing);
    }
  }
}

// Without a medium root the start folder itself becomes the root that entries are classified
// against.
void List(WalkForm form, const std::string& folderPath, std::vector<std::string>& list, const ListingOptions& options,
          const fs::path& mediumRoot, platform::ListingCache* listing) {
  // Clearing comes before the test for an empty path, so that case leaves an empty list and not
  // the previous contents.
  if (options.clearList) list.clear();
  if (folderPath.empty()) return;
  const fs::path native = platform::FromWindowsPath(folderPath);
  // Resetting attributes changes the medium: such a walk lists it afresh.
  Walk(mediumRoot.empty() ? native : mediumRoot, native, folderPath, form, options, list,
       options.resetAttributes ? nullptr : listing);
}

}  // namespace

// Among the refused characters are "<", ">" and "*", which frame the items of the folder lists; a
// name that passes cannot break an item apart.
bool IsWindowsUsableName(std::string_view name) {
  // One pass over the name, each byte looked up (every entry of a medium is tested).
  static constexpr auto kForbidden = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("<>*\"|?:\\")) table[c] = true;
    return table;
  }();
  if (name.empty()) return false;
  for (const char c : name) {
    // Bytes of UTF-8 names can be negative as plain char; the cast keeps the index within 0 to
    // 255.
    if (kForbidden[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// Plain folders and files are settled from the listing alone, with the size it carried;
// InspectMediumFile is asked just for the rest, such as links.
MediumEntry ClassifyMediumEntry(const fs::path& mediumRoot, const fs::path& folder, const platform::DirEntry& entry) {
  if (entry.isDirectory) return {EntryUse::Folder, platform::MediumFileKind::NotRegular, 0};
  if (entry.isRegular) return {EntryUse::File, platform::MediumFileKind::Regular, entry.size};
  const platform::MediumFile file = platform::InspectMediumFile(mediumRoot, ChildPath(folder, entry.name));
  if (file.ok()) return {EntryUse::File, file.kind, file.size};
  if (entry.isSymlink && file.kind == platform::MediumFileKind::NotRegular) {
    std::error_code ec;
    // A link to a folder is kept as an entry of its own kind: the walks may list it, but they
    // enter nothing except EntryUse::Folder.
    if (fs::is_directory(file.path, ec)) return {EntryUse::LinkToFolder, file.kind, 0};
  }
  // The kind is passed on although the entry is left out, because LeftOutFinding picks its finding
  // by it.
  return {EntryUse::LeaveOut, file.kind, 0};
}

std::uint64_t GetListedFileSize(const platform::DirEntry& entry) {
  if (entry.isDirectory || entry.isSymlink) return 0;
  return entry.size;
}

// Unlike the overload above, this one gives a link to a file the size found by inspection, not 0.
std::uint64_t GetListedFileSize(const MediumEntry& entry) {
  return entry.use == EntryUse::File ? entry.size : 0;
}

void ListFilesRecursive(const std::string& folderPath, std::vector<std::string>& list, const ListingOptions& options,
                        const fs::path& mediumRoot, platform::ListingCache* listing) {
  List(WalkForm::FoldersAndXml, folderPath, list, options, mediumRoot, listing);
}

void ListEntriesRecursive(const std::string& folderPath, std::vector<std::string>& list, const ListingOptions& options,
                          const fs::path& mediumRoot, platform::ListingCache* listing) {
  List(WalkForm::Entries, folderPath, list, options, mediumRoot, listing);
}

void ListDrawingEntries(const std::string& folderPath, std::vector<std::string>& list, const ListingOptions& options,
                        const fs::path& mediumRoot, platform::ListingCache* listing) {
  List(WalkForm::Drawing, folderPath, list, options, mediumRoot, listing);
}

}  // namespace varnel::engine
