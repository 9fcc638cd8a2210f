/*
 * Finds the files and folders of a medium whose names, extension aside, stand in a reserved list
 * read from a text file. The checker's constructor decodes that list and keeps its lines trimmed
 * and upper-cased; ReservedWalk then tests every entry it meets and gathers relative paths, which
 * ListReservedNames turns into labelled full paths, folders first. A list that cannot be read
 * leaves the checker empty, and the medium is then not walked.
 */
#include "engine/reserved_names.h"

#include <string_view>

#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

// Without a dot find_last_of gives npos and the whole name stays; a name whose only dot comes
// first becomes empty.
std::string_view WithoutExtension(std::string_view name) { return name.substr(0, name.find_last_of('.')); }

// Control characters count as blanks too. The unsigned casts keep bytes from 0x80 up, parts of
// UTF-8 characters, from being trimmed as negative values.
std::string Trim(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

std::u16string Utf16Units(const std::string& bytes, std::size_t from, bool bigEndian) {
  std::u16string units;
  // An odd last byte is dropped. In little-endian order the bytes 43 00 give hi 0 and lo 0x43, the
  // unit for "C".
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    units.push_back(static_cast<char16_t>((hi << 8) | lo));
  }
  return units;
}

// The list's text as UTF-8, by its byte-order mark.
std::string DecodeList(const std::string& bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (bytes.starts_with("\xFF\xFE")) return platform::Utf16ToUtf8(Utf16Units(bytes, 2, false));
  if (bytes.starts_with("\xFE\xFF")) return platform::Utf16ToUtf8(Utf16Units(bytes, 2, true));
  // A list without a mark is read as CP932, so UTF-8 text needs its mark to be taken as such.
  return platform::Cp932ToUtf8(bytes);
}

std::string JoinRel(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "\\" + name;
}

std::string_view OwnName(std::string_view rel) {
  const auto cut = rel.find_last_of('\\');
  return cut == std::string_view::npos ? rel : rel.substr(cut + 1);
}

// The reserved names met on the way, folders and files apart, each as its path below the
// root; an entry's path is made only for a folder entered or a name found reserved.
struct ReservedWalk {
  // Held by reference: the checker must outlive the walk.
  const TReservedNameChecker& checker;
  platform::ListingCache* listing;
  std::vector<std::string> folders, files;

  void Walk(const fs::path& folder, const std::string& rel) {
    std::vector<platform::DirEntry> own;
    for (const auto& entry : platform::ListedEntries(listing, folder, own, platform::DirFields::TypesOnly)) {
      const std::string_view name = OwnName(entry.name);
      if (entry.isDirectory) {
        const std::string child = JoinRel(rel, entry.name);
        if (checker.IsReservedName(name)) folders.push_back(child);
        // A reserved folder is entered as well, so names below it are reported too.
        Walk(folder / entry.name, child);
      } else if (checker.IsReservedName(WithoutExtension(name))) {
        // The extension goes twice in all, so CON.TXT.XML counts as CON.
        files.push_back(JoinRel(rel, entry.name));
      }
    }
  }
};

}  // namespace

TReservedNameChecker::TReservedNameChecker(const fs::path& reservedListPath) {
  if (reservedListPath.empty()) return;
  const auto bytes = platform::ReadFileBytes(reservedListPath.string());
  if (!bytes) return;
  const std::string text = DecodeList(*bytes);
  std::size_t start = 0;
  while (start <= text.size()) {
    // CR and LF each end a line, so CRLF leaves an empty piece that is skipped below. At the last
    // line end becomes the text's size, and start then passes it and stops the loop.
    auto end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string name = Trim(text.substr(start, end - start));
    if (!name.empty()) {
      const std::string upper = platform::AnsiUpperCase(name);
      FLengths.insert(upper.size());
      FReserved.insert(upper);
    }
    start = end + 1;
  }
}

bool TReservedNameChecker::IsReservedName(std::string_view name) const {
  const std::string_view stem = WithoutExtension(name);
  // Most names are turned down by byte length before the cost of upper-casing. This relies on
  // upper-casing not changing a name's length, as FLengths holds the lengths of upper-cased names.
  if (!FLengths.contains(stem.size())) return false;
  return FReserved.count(platform::AnsiUpperCase(stem)) != 0;
}

std::vector<std::string> ListReservedNames(const fs::path& mediaRoot, const fs::path& reservedListPath,
                                           platform::ListingCache* listing) {
  std::vector<std::string> found;
  const TReservedNameChecker checker(reservedListPath);
  if (checker.Count() == 0 || mediaRoot.empty()) return found;

  ReservedWalk walk{checker, listing, {}, {}};
  walk.Walk(mediaRoot, "");
  // Full paths as the user knows the medium: its root as given, in the root's own form.
  const std::u8string rootText = mediaRoot.u8string();
  const std::string root(rootText.begin(), rootText.end());
  for (const std::string& rel : walk.folders) found.push_back("フォルダ: " + platform::FullPathText(root, rel));
  for (const std::string& rel : walk.files) found.push_back("ファイル: " + platform::FullPathText(root, rel));
  return found;
}

}  // namespace varnel::engine
