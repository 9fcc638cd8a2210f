#include <filesystem>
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

// The extension as Windows takes it: from the last "." of the last path component.
std::string UpperExtension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto cut = path.find_last_of("\\/:");
  if (dot == std::string::npos || (cut != std::string::npos && cut > dot)) return {};
  return platform::AsciiUpperCase(path.substr(dot));
}

// Clears what stands for the read-only bit here: the owner may write (links are left alone).
void ResetAttributes(const fs::path& path, const platform::DirEntry& entry) {
  if (entry.isSymlink) return;
  std::error_code ec;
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
    const fs::path childNative = ChildPath(native, dirEntry.name);
    const MediumEntry entry = ClassifyMediumEntry(root, childNative, dirEntry);
    if (entry.use == EntryUse::LeaveOut) continue;
    const bool isFolder = entry.use == EntryUse::Folder;
    std::string path = text + dirEntry.name;
    if (flags.resetAttributes) ResetAttributes(childNative, dirEntry);
    const std::uint16_t attributes = EntryAttributes(entry);
    if (isFolder && flags.folderBackslash && !EndsWithSeparator(path)) path += '\\';
    const bool passes = (flags.attributeMask & attributes) != 0 || (attributes == 0 && flags.includeWithoutAttributes);
    switch (form) {
      case WalkForm::FoldersAndXml: {
        if (isFolder) list.push_back(path);
        const std::string extension = UpperExtension(path);
        if (passes && (extension == ".XML" || extension == ".DTD")) list.push_back(path);
        break;
      }
      case WalkForm::Entries:
        if (passes) list.push_back(path);
        break;
      case WalkForm::Drawing:
        if (passes) list.push_back(isFolder ? path : path + "*" + std::to_string(GetListedFileSize(entry)));
        break;
    }
    if (flags.recurse && isFolder) {
      ListingOptions deeper = flags;
      deeper.folderBackslash = true;
      Walk(root, childNative, path, form, deeper, list, listing);
    }
  }
}

void List(WalkForm form, const std::string& folderPath, std::vector<std::string>& list, const ListingOptions& options,
          const fs::path& mediumRoot, platform::ListingCache* listing) {
  if (options.clearList) list.clear();
  if (folderPath.empty()) return;
  const fs::path native = platform::FromWindowsPath(folderPath);
  // Resetting attributes changes the medium: such a walk lists it afresh.
  Walk(mediumRoot.empty() ? native : mediumRoot, native, folderPath, form, options, list,
       options.resetAttributes ? nullptr : listing);
}

}  // namespace

bool IsWindowsUsableName(std::string_view name) {
  return !name.empty() && name.find_first_of("<>*\"|?:\\") == std::string_view::npos;
}

MediumEntry ClassifyMediumEntry(const fs::path& mediumRoot, const fs::path& entryPath,
                                const platform::DirEntry& entry) {
  if (entry.isDirectory) return {EntryUse::Folder, platform::MediumFileKind::NotRegular, 0};
  if (entry.isRegular) return {EntryUse::File, platform::MediumFileKind::Regular, entry.size};
  const platform::MediumFile file = platform::InspectMediumFile(mediumRoot, entryPath);
  if (file.ok()) return {EntryUse::File, file.kind, file.size};
  if (entry.isSymlink && file.kind == platform::MediumFileKind::NotRegular) {
    std::error_code ec;
    if (fs::is_directory(file.path, ec)) return {EntryUse::LinkToFolder, file.kind, 0};
  }
  return {EntryUse::LeaveOut, file.kind, 0};
}

std::uint64_t GetListedFileSize(const platform::DirEntry& entry) {
  if (entry.isDirectory || entry.isSymlink) return 0;
  return entry.size;
}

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
