#include "mainwin/app/report_path_guard.h"

#include <set>
#include <string_view>
#include <system_error>

#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_parts.h"

namespace varnel::mainwin {

namespace fs = std::filesystem;

namespace {

// More media than a job ever has: every number up to it is looked for, a gap in the set or not.
constexpr int kMostMediaLooked = 9999;

fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : resolved;
}

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
fs::path FolderOf(const std::string& pattern) { return PathOf(pattern).parent_path(); }
// With "/" separators on every system, as the pattern below the base is written.
std::string Generic(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// Whether text begins with pattern, "<>" standing for a medium number (decimal digits), and
// goes on, if at all, below it.
bool BeginsWithFolders(std::string_view text, std::string_view pattern) {
  while (!pattern.empty()) {
    if (pattern.starts_with("<>")) {
      std::size_t digits = 0;
      while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
      if (digits == 0) return false;
      text.remove_prefix(digits);
      pattern.remove_prefix(2);
    } else {
      if (text.empty() || text.front() != pattern.front()) return false;
      text.remove_prefix(1);
      pattern.remove_prefix(1);
    }
  }
  return text.empty() || text.front() == '/';
}

// Whether folder holds an INDEX_C.XML or INDEX_D.XML, in any letter case.
bool HoldsManagementFile(const fs::path& folder) {
  for (const char* name : {"INDEX_C.XML", "INDEX_D.XML"}) {
    if (platform::FindPathNoCase(folder.empty() ? fs::path(".") : folder, name)) return true;
  }
  return false;
}

// The numbers (1 to kMostMediaLooked, as written with no leading zero) for which folderText,
// each "<>" made that number, is a folder now. The folder holding the first numbered part is
// listed once: a number can only be one written in a name there, whatever letter case or
// form the file system matches names in, and is then asked for as every number was before.
std::vector<int> NumbersThere(const std::string& folderText) {
  const std::size_t mark = folderText.find("<>");
  const std::size_t cut = folderText.rfind('/', mark);
  const fs::path listed =
      PathOf(cut == std::string::npos ? std::string(".") : cut == 0 ? std::string("/") : folderText.substr(0, cut));
  std::set<int> candidates;
  std::error_code ec;
  for (fs::directory_iterator entries(listed, ec); !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
    const std::string name = platform::PathToUtf8(entries->path().filename());
    // Every run of digits that begins with 1 to 9, as long as it stays a number looked for.
    for (std::size_t at = 0; at < name.size(); ++at) {
      int n = 0;
      for (std::size_t end = at; end < name.size() && name[end] >= '0' && name[end] <= '9'; ++end) {
        n = n * 10 + (name[end] - '0');
        if (n == 0 || n > kMostMediaLooked) break;
        candidates.insert(n);
      }
    }
  }
  if (ec) {
    // Not a folder: nothing below it is one. A folder that cannot be listed (to its end) may
    // still be passed through: every number is asked for.
    if (!fs::is_directory(listed, ec)) return {};
    for (int n = 1; n <= kMostMediaLooked; ++n) candidates.insert(n);
  }
  std::vector<int> there;
  for (const int n : candidates) {
    if (fs::is_directory(PathOf(platform::ReplaceAll(folderText, "<>", std::to_string(n))), ec)) there.push_back(n);
  }
  return there;
}

}  // namespace

GuardedFolders GuardedFoldersOf(const std::string& indexPattern, const fs::path& programFolder) {
  GuardedFolders guarded;
  if (!programFolder.empty()) guarded.folders.push_back(Resolved(programFolder));
  std::error_code ec;
  const fs::path first = PathOf(platform::ReplaceAll(indexPattern, "<>", "1"));
  const fs::path medium = FolderOf(indexPattern);
  // A folder given for the management file is the medium meant; a management file that is
  // not there leaves its folder a medium only when that folder holds one.
  const bool namesFolder = fs::is_directory(first, ec);
  if (!namesFolder && indexPattern.find("<>") == std::string::npos && !fs::exists(fs::symlink_status(first, ec)) &&
      !HoldsManagementFile(medium)) {
    return guarded;
  }
  const std::string folderText = Generic(namesFolder ? PathOf(indexPattern) : medium);
  if (folderText.find("<>") == std::string::npos) {
    guarded.folders.push_back(Resolved(PathOf(folderText)));
    return guarded;
  }
  // Every medium there is now, resolved, whatever numbers are missing between them.
  for (const int n : NumbersThere(folderText)) {
    guarded.folders.push_back(Resolved(PathOf(platform::ReplaceAll(folderText, "<>", std::to_string(n)))));
  }
  // And those that are not there yet, by the pattern below the folder before the first "<>".
  const std::string before = folderText.substr(0, folderText.find("<>"));
  const auto cut = before.find_last_of('/');
  const std::string base = cut == std::string::npos ? std::string(".") : cut == 0 ? std::string("/") : before.substr(0, cut);
  std::string below = folderText.substr(cut == std::string::npos ? 0 : cut + 1);
  while (!below.empty() && below.back() == '/') below.pop_back();
  guarded.patternBase = Resolved(PathOf(base));
  guarded.patternBelowBase = below;
  return guarded;
}

std::vector<platform::FileIdentity> IdentitiesOf(const GuardedFolders& guarded) {
  std::vector<platform::FileIdentity> identities;
  for (const fs::path& folder : guarded.folders) {
    if (const auto id = platform::IdentityOf(folder)) identities.push_back(*id);
  }
  return identities;
}

bool IsGuarded(const GuardedFolders& guarded, const fs::path& path) {
  const fs::path resolved = Resolved(path);
  for (const fs::path& folder : guarded.folders) {
    if (platform::IsWithinFolder(folder, resolved)) return true;
  }
  if (!guarded.patternBelowBase || !platform::IsWithinFolder(guarded.patternBase, resolved)) return false;
  const std::string below = Generic(resolved.lexically_relative(guarded.patternBase));
  return BeginsWithFolders(below, *guarded.patternBelowBase);
}

std::string ReportPathRefusal(const GuardedFolders& guarded, const fs::path& reportPath, const std::string& shownPath) {
  return IsGuarded(guarded, reportPath) ? GuardedReportText(shownPath) : std::string();
}

std::string GuardedReportText(const std::string& shownPath) {
  return "チェック結果ファイル" + shownPath +
         "はチェックするメディアまたはプログラムのフォルダの中にあるため、書き込みません。別の場所を指定してください。";
}

}  // namespace varnel::mainwin
