/*
 * Picks the management XML files of a medium that are to be scanned, copies a file while it is
 * being read, and puts findings into text and back. ScanTargets walks the table rows for the kinds
 * present and returns each file once. A ScanCopy takes the bytes through Sink and leaves a file
 * behind only if Keep succeeds after the last byte. The refusal functions return a reason, or
 * nothing when there is no objection. LogText forms the log, VerdictText puts the medium's
 * argument before it, and LogOfVerdict gives the log back only for that same argument.
 */
#include "engine/management_scan.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/upper_case.h"
#include "shared/folder_layout.h"

namespace varnel::engine {

namespace {

namespace fs = std::filesystem;

// "BORING\DATA\BED0000.XML" gives "BORING\DATA"; a name in the root gives an empty string, which
// Join takes without adding a backslash.
std::string FolderOf(const std::string& windowsRel) {
  const auto slash = windowsRel.rfind('\\');
  return slash == std::string::npos ? std::string() : windowsRel.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "\\" + name;
}

// A numbered series stands in the table as its file 0000 (BORING\DATA\BED0000.XML).
bool IsSeries(const std::string& xmlPath) { return platform::AsciiUpperCase(xmlPath).ends_with("0000.XML"); }

// The kinds whose management file lies in the medium's root.
std::vector<std::string> KindsOf(const fs::path& medium, platform::ListingCache* listing) {
  std::vector<std::string> kinds;
  for (const char* kind : {"C", "D"}) {
    if (platform::FindMediumFile(medium, std::string("INDEX_") + kind + ".XML", listing).ok()) kinds.emplace_back(kind);
  }
  return kinds;
}

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

// An empty copyFolder switches copying off: the stream stays closed, Sink returns an empty
// callback and Keep returns false. A folder that cannot be created ends the same way, because the
// open then fails.
ScanCopy::ScanCopy(const fs::path& copyFolder, const std::string& rel, const platform::MediumFile& file)
    : file_(file) {
  if (copyFolder.empty()) return;
  path_ = shared::scan::CopyPath(copyFolder, rel);
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  out_.open(path_, std::ios::binary | std::ios::trunc);
}

ScanCopy::~ScanCopy() {
  if (path_.empty()) return;
  // Closed before the removal, since Windows normally refuses to delete a file that is still open.
  out_.close();
  std::error_code ec;
  if (!kept_) fs::remove(path_, ec);
}

platform::XmlBytesRead ScanCopy::Sink() {
  if (!out_.is_open()) return {};
  // The callback holds this object's address, so the ScanCopy must stay in place for as long as
  // the reader may call it.
  return [this](std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    written_ += bytes.size();
  };
}

bool ScanCopy::Keep() {
  if (!out_.is_open()) return false;
  out_.close();
  std::error_code ec;
  // Closing first flushes the rest, so a late write error still shows in fail(). The byte count
  // must equal the file's size; a scan that stopped early leaves a shorter copy, which is not
  // kept.
  if (out_.fail() || written_ != file_.size) return false;
  const auto time = fs::last_write_time(file_.path, ec);
  // The copy takes over the original's time, and only after closing, as a later write would change
  // it again. If the time cannot be read or set, the copy is given up.
  if (!ec) fs::last_write_time(path_, time, ec);
  kept_ = !ec;
  return kept_;
}

std::vector<ScanTarget> ScanTargets(const fs::path& medium, const std::vector<KanriListRow>& table,
                                    platform::ListingCache* listing) {
  const std::vector<std::string> kinds = KindsOf(medium, listing);
  std::vector<ScanTarget> files;
  // Each file once, whatever the letter case it is named in: the names taken, upper-cased.
  std::unordered_set<std::string> taken;
  const auto add = [&](const std::string& rel, bool dtdBeside) {
    if (taken.insert(platform::AsciiUpperCase(rel)).second) files.push_back({rel, dtdBeside});
  };
  // The table lists a path once for each edition: what one row finds, its repeats find again.
  std::unordered_set<std::string_view> looked;
  for (const KanriListRow& row : table) {
    if (std::find(kinds.begin(), kinds.end(), row.kind) == kinds.end() || row.xmlPath.empty()) continue;
    // The set holds views into the table's own strings, so the table must not change during the
    // loop.
    if (!looked.insert(row.xmlPath).second) continue;
    if (!IsSeries(row.xmlPath)) {
      if (platform::FindMediumFile(medium, row.xmlPath, listing).ok()) add(row.xmlPath, true);
      continue;
    }
    const std::string folder = FolderOf(row.xmlPath);
    const auto folderPath = platform::FindPathNoCase(medium, folder, listing);
    if (!folderPath) continue;
    std::vector<platform::DirEntry> own;
    for (const auto& entry : platform::ListedEntries(listing, *folderPath, own, platform::DirFields::TypesOnly)) {
      // Links are passed over as well as folders; a series takes in only regular files lying in
      // the folder itself.
      if (entry.isDirectory || entry.isSymlink || !entry.isRegular) continue;
      const std::string rel = Join(folder, entry.name);
      // A file belongs to the series when its upper-cased path normalises to the row's path, so
      // rows have to hold that normalised, upper-cased form. The name added is the one on the
      // medium, not the table's.
      if (NormaliseKanriPath(platform::AsciiUpperCase(rel)) == row.xmlPath &&
          platform::AsciiUpperCase(entry.name).ends_with(".XML")) {
        add(rel, false);
      }
    }
  }
  return files;
}

std::optional<std::string> DtdBesideRefusal(const fs::path& medium, const std::string& rel,
                                            const std::string& systemId, platform::ListingCache* listing) {
  if (systemId.empty()) return std::nullopt;  // no external DTD declared
  std::string windowsRel = systemId;
  std::replace(windowsRel.begin(), windowsRel.end(), '/', '\\');
  // A colon (drive or URL), a leading backslash or ".." leads out of the XML's folder, and such a
  // name is refused without a look at the medium. For BORING\BORING.XML, "SUB/A.DTD" is looked up
  // as BORING\SUB\A.DTD, while "../A.DTD" is refused.
  const bool inFolder = windowsRel.find(':') == std::string::npos && !windowsRel.starts_with("\\") &&
                        windowsRel.find("..") == std::string::npos;
  // Whatever lies there under the name (a link out of the medium, say) is the engine's to tell.
  if (inFolder && platform::FindPathNoCase(medium, Join(FolderOf(rel), windowsRel), listing)) return std::nullopt;
  return "DTD(" + systemId + ")が存在しません。";
}

std::optional<std::string> StreamRefusal(const platform::XmlStreamResult& scanned) {
  // Tested first, so a file that broke the limit is reported with that reason and not as a syntax
  // error.
  if (scanned.overLimit) return scanned.errorText;
  if (!scanned.wellFormed) return "XMLの構文が正しくありません。" + scanned.errorText;
  return std::nullopt;
}

// The first line is "1" when there are no findings, else "0" followed by one line per finding:
// file, TAB, reason.
std::string LogText(const std::vector<ScanFinding>& findings) {
  if (findings.empty()) return "1\r\n";
  std::string text = "0\r\n";
  for (const auto& f : findings) text += f.file + "\t" + f.reason + "\r\n";
  return text;
}

std::string VerdictText(const std::string& mediumArgument, const std::vector<ScanFinding>& findings) {
  return mediumArgument + std::string(kLineEnd) + LogText(findings);
}

// Reads what VerdictText wrote. The first line must equal the argument exactly, and the rest must
// be just "1" with its line end or begin with the "0" line; anything else gives no log.
std::optional<std::string> LogOfVerdict(std::string_view verdict, const std::string& mediumArgument) {
  const auto end = verdict.find(kLineEnd);
  if (end == std::string_view::npos || verdict.substr(0, end) != mediumArgument) return std::nullopt;
  const std::string_view log = verdict.substr(end + kLineEnd.size());
  if (log != "1\r\n" && !log.starts_with("0\r\n")) return std::nullopt;
  return std::string(log);
}

}  // namespace varnel::engine
