#include "engine/staging.h"

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/kept_parse.h"
#include "platform/medium_file.h"
#include "platform/memory_files.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/temp_folder.h"
#include "platform/upper_case.h"
#include "platform/xml.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

constexpr const char* kGroup = "台帳オリジナルファイルフォルダ情報";

std::string WithSeparator(const std::filesystem::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != std::filesystem::path::preferred_separator) {
    text += static_cast<char>(std::filesystem::path::preferred_separator);
  }
  return text;
}

bool IsSameFile(const std::string& chosen, const std::filesystem::path& found) {
  if (chosen.empty()) return true;
  std::error_code ec;
  if (std::filesystem::equivalent(std::filesystem::path(chosen), found, ec)) return true;
  return platform::AsciiUpperCase(chosen) == platform::AsciiUpperCase(found.string());
}

// Inserts the empty group after every closing (or empty) 台帳フォルダ名 tag of a line.
std::string InsertGroupAfterFolderName(const std::string& line) {
  static const std::string kClose = "</台帳フォルダ名>";
  static const std::string kEmpty = "<台帳フォルダ名/>";
  static const std::string kLines = std::string("\r\n<") + kGroup + ">\r\n<台帳オリジナルファイルフォルダ名/>\r\n" +
                                    "<台帳オリジナルファイルフォルダ日本語名/>\r\n</" + kGroup + ">";
  std::string out;
  std::size_t from = 0;
  while (true) {
    const auto close = line.find(kClose, from);
    const auto empty = line.find(kEmpty, from);
    const auto hit = std::min(close, empty);
    if (hit == std::string::npos) break;
    const auto end = hit + (hit == close ? kClose.size() : kEmpty.size());
    out.append(line, from, end - from);
    out += kLines;
    from = end;
    // The rest of the line goes on its own line.
    if (from < line.size()) out += "\r\n";
  }
  out.append(line, from, std::string::npos);
  return out;
}

}  // namespace

bool PrepareWorkFolder(Engine& engine, std::string* error) {
  try {
    engine.state.TempFolder = WithSeparator(platform::UserTempFolder());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  const std::filesystem::path work = shared::work::FolderIn(engine.state.TempFolder);
  std::error_code ec;
  std::filesystem::create_directories(work, ec);
  engine.state.WorkFolder = WithSeparator(work);
  // The run keeps the work files that only its checks read in memory; those of an earlier
  // run are gone with its folder.
  platform::memory_files::KeepBelow(work);
  ForgetVersionRecords(engine);
  return true;
}

std::string GetIndexKind(const Engine& engine) {
  const auto& s = engine.state;
  if (s.MediaRoot.empty()) return {};
  if (auto d = FindOnMedium(s, "INDEX_D.XML"); d && IsSameFile(s.IndexFilePath, *d)) return "D";
  if (auto c = FindOnMedium(s, "INDEX_C.XML"); c && IsSameFile(s.IndexFilePath, *c)) return "C";
  return {};
}

bool LoadXmlFileTables(Engine& engine, StagingTables& tables) {
  auto& s = engine.state;
  if (!tables.xmlFiles.empty()) return true;
  tables.Clear();
  const auto rows = KanriList(engine);
  bool ok = rows != nullptr;
  if (ok) {
    for (const auto& row : *rows) {
      if (row.kind != s.CheckKind) continue;
      if (row.fieldCount < 4) {
        ok = false;
        break;
      }
      bool known = false;
      for (const auto& x : tables.xmlFiles) known = known || x.XMLName == row.xmlPath;
      if (!known) tables.xmlFiles.push_back({row.xmlPath});
      tables.dtdFiles.push_back({row.xmlPath, row.dtdPath});
      if (row.workFolder != "N") tables.workCdFolders.push_back(row.workFolder);
    }
  }
  if (!ok) {
    tables.Clear();
    ReportFailure(engine, platform::MissingDataFileText(engine.CheckFilePath("XMLKanriList.CSV")));
    return false;
  }
  return true;
}

namespace {

// Whether the standard folder a staged path lies in (its first component; the root for a
// path without one) is on this medium or was staged from an earlier one. Only such folders
// and their DTDs are staged: nothing reads the staging copy of a kind the set does not hold,
// and on some file systems making and removing a folder costs more than all of a small run.
// Each folder is asked about once a staging: the staging itself makes only folders of those
// in play, so no answer changes meanwhile.
class FoldersInPlay {
 public:
  explicit FoldersInPlay(const Engine& engine) : engine_(engine) {}
  bool Holds(const std::string& windowsRel) {
    const std::size_t cut = windowsRel.find('\\');
    if (cut == std::string::npos) return true;
    const std::string top = windowsRel.substr(0, cut);
    const auto known = answers_.find(top);
    if (known != answers_.end()) return known->second;
    std::error_code ec;
    bool inPlay = std::filesystem::is_directory(engine_.WorkCdPath(top), ec);
    if (!inPlay) {
      const auto onMedium = FindOnMedium(engine_.state, top);
      inPlay = onMedium && std::filesystem::is_directory(*onMedium, ec);
    }
    return answers_.emplace(top, inPlay).first->second;
  }

 private:
  const Engine& engine_;
  std::map<std::string, bool> answers_;
};

// The DTDs a parse of the staged XMLs can load: a parse loads the one its DOCTYPE names
// and no other (when that one names no other file), and each file made costs more than the
// check of a small medium. A folder with an XML whose DOCTYPE the scan did not read for the
// staged bytes (or that names a DTD elsewhere, or one that names other files) keeps every
// DTD of its table rows.
class NamedDtds {
 public:
  NamedDtds(const Engine& engine, const StagingTables& tables) {
    const auto& doctypes = engine.state.ScannedDoctypes;
    for (const auto& xml : tables.xmlFiles) {
      const std::string folder = platform::AsciiUpperCase(FolderPart(xml.XMLName));
      const auto scanned = doctypes.find(platform::AsciiUpperCase(xml.XMLName));
      const bool plainName = scanned != doctypes.end() && !scanned->second.empty() &&
                             scanned->second.find_first_of("/\\") == std::string::npos;
      const auto program = plainName ? engine.ProgramDtd(scanned->second) : std::nullopt;
      if (!program || !engine.ProgramDtdStandsAlone(*program)) {
        unknown_.insert(folder);
      } else {
        named_[folder].insert(platform::AsciiUpperCase(scanned->second));
      }
    }
  }
  bool MayBeLoaded(const std::string& dtdRel, const std::filesystem::path& programName) const {
    const std::string folder = platform::AsciiUpperCase(FolderPart(dtdRel));
    if (unknown_.contains(folder)) return true;
    const auto names = named_.find(folder);
    if (names == named_.end()) return true;
    return names->second.contains(platform::AsciiUpperCase(FileNamePart(dtdRel))) ||
           names->second.contains(platform::AsciiUpperCase(platform::PathToUtf8(programName)));
  }

 private:
  std::set<std::string> unknown_;
  std::map<std::string, std::set<std::string>> named_;
};

}  // namespace

bool CopyXmlAndDtdToWork(Engine& engine, const StagingTables& tables) {
  auto& s = engine.state;
  std::error_code ec;
  const std::filesystem::path cd = shared::work::StagedPath(s.WorkFolder, "");
  std::filesystem::create_directories(cd, ec);
  FoldersInPlay inPlay(engine);
  for (const auto& folder : tables.workCdFolders) {
    if (inPlay.Holds(folder + "\\")) std::filesystem::create_directories(engine.WorkCdPath(folder), ec);
  }
  const std::filesystem::path root(s.MediaRoot);
  for (const auto& xml : tables.xmlFiles) {
    const auto source = FindOnMedium(s, xml.XMLName);
    if (!source) continue;
    // Staged in the table's spelling; the first medium's copy wins.
    const auto target = engine.WorkCdPath(xml.XMLName);
    if (std::filesystem::exists(target, ec)) continue;
    StageMediumFile(engine, xml.XMLName, *source, target, true);
  }
  const std::filesystem::path dtdLib = engine.programFolder / "DtdLib";
  const NamedDtds named(engine, tables);
  for (const auto& dtd : tables.dtdFiles) {
    if (!inPlay.Holds(dtd.DTDName)) continue;
    const auto found = engine.ProgramDtd(FileNamePart(dtd.DTDName));
    // The XMLs are validated against the program's own DTDs: without one, a medium would be
    // told of faults its files do not have.
    if (!found) {
      ReportFailure(engine, platform::MissingDataFileText(dtdLib / FileNamePart(dtd.DTDName)));
      return false;
    }
    if (!named.MayBeLoaded(dtd.DTDName, found->filename())) continue;
    const auto target = engine.WorkCdPath(FolderPart(dtd.DTDName) + found->filename().string());
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::copy_file(*found, target, ec);
  }
  return true;
}

bool ExistsOnMedia(const Engine& engine, const std::string& windowsRel) {
  if (engine.state.MediaRoot.empty()) return false;
  return MediumFileOf(engine.state, windowsRel).ok();
}

std::optional<std::filesystem::path> FindOnMedium(const MediumPass& medium, std::string_view windowsRel) {
  if (medium.MediaRoot.empty()) return std::nullopt;
  return platform::FindPathNoCase(std::filesystem::path(medium.MediaRoot), windowsRel, &medium.mediumListing);
}

platform::MediumFile MediumFileOf(const MediumPass& medium, std::string_view windowsRel) {
  if (medium.MediaRoot.empty()) return platform::MediumFile{};
  return platform::FindMediumFile(std::filesystem::path(medium.MediaRoot), windowsRel, &medium.mediumListing);
}

std::optional<std::filesystem::path> ScanCopyOf(const Engine& engine, std::string_view windowsRel,
                                                const platform::MediumFile& file) {
  if (!file.ok() || engine.state.TempFolder.empty()) return std::nullopt;
  const std::filesystem::path copy =
      shared::scan::CopyPath(shared::scan::FolderIn(engine.state.TempFolder), windowsRel);
  std::error_code ec;
  if (std::filesystem::symlink_status(copy, ec).type() != std::filesystem::file_type::regular) return std::nullopt;
  if (std::filesystem::file_size(copy, ec) != file.size || ec) return std::nullopt;
  const auto copyTime = std::filesystem::last_write_time(copy, ec);
  if (ec) return std::nullopt;
  const auto fileTime = std::filesystem::last_write_time(file.path, ec);
  if (ec || fileTime != copyTime) return std::nullopt;
  return copy;
}

bool StageMediumFile(Engine& engine, std::string_view windowsRel, const std::filesystem::path& source,
                     const std::filesystem::path& target, bool take) {
  const std::filesystem::path root(engine.state.MediaRoot);
  const platform::MediumFile file = platform::InspectMediumFile(root, source, &engine.state.mediumListing);
  // What the scan's parse found of the bytes staged under CD\ goes with them.
  const std::string key = platform::AsciiUpperCase(windowsRel);
  const bool underCd = target == engine.WorkCdPath(windowsRel);
  auto& doctypes = engine.state.ScannedDoctypes;
  if (underCd) doctypes.erase(key);
  if (const auto copy = ScanCopyOf(engine, windowsRel, file)) {
    const auto scanned = engine.state.scanDoctypes.find(key);
    const auto staged = [&] {
      if (underCd && scanned != engine.state.scanDoctypes.end()) doctypes[key] = scanned->second;
      return true;
    };
    std::error_code ec;
    std::filesystem::remove(target, ec);
    if (take) {
      std::filesystem::rename(*copy, target, ec);
      if (!ec) return staged();
    }
    if (std::filesystem::copy_file(*copy, target, std::filesystem::copy_options::overwrite_existing, ec) && !ec)
      return staged();
    std::filesystem::remove(target, ec);
  }
  return platform::CopyMediumFile(root, source, target, &engine.state.mediumListing);
}

ScanCopies::ScanCopies(const Engine& engine) : engine_(engine) {}

ScanCopies::~ScanCopies() { Remove(engine_); }

void ScanCopies::Remove(const Engine& engine) {
  // The parses the scan kept for the checkers go with its copies.
  platform::DropKeptParses();
  if (engine.state.TempFolder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(shared::scan::FolderIn(engine.state.TempFolder), ec);
}

int FindAllCaseless(const std::string& text, const std::string& pattern) {
  if (pattern.empty()) return 0;
  const std::string t = platform::AnsiUpperCase(text);
  const std::string p = platform::AnsiUpperCase(pattern);
  int count = 0;
  for (auto pos = t.find(p); pos != std::string::npos; pos = t.find(p, pos + p.size())) ++count;
  platform::ProcessMessages();
  return count;
}

void PatchRegisterOrgFolderInfo(Engine& engine) {
  auto& s = engine.state;
  s.IndexCDtdWrong = false;
  if (s.CheckKind != "C") return;
  const shared::Edition edition = RefineEdition(engine, "INDEX_C.XML", GetEditionByDtdVersion(engine, "INDEX_C.XML"));
  // The editions whose DTD may declare the group optional and repeatable, and which of them
  // tells such a DTD as wrong.
  const shared::EditionRow* row = shared::Editions().FindIndex("C", edition.Code());
  const std::string_view repair = row != nullptr ? row->Text(shared::Feature::RegisterOrgRepair) : std::string_view();
  if (repair != "yes" && repair != "dtd-wrong") return;
  const std::string dtd = FindKanriListDtd(engine, "INDEX_C.XML", edition);
  if (dtd.empty()) return;
  const std::filesystem::path root(s.MediaRoot);
  const auto mediumDtd = FindOnMedium(s, dtd);
  if (!mediumDtd) return;
  // Files beyond what the parsers take are not read whole here: the parse that follows tells
  // them as too large, repaired or not.
  if (platform::InspectMediumFile(root, *mediumDtd, &s.mediumListing).size > platform::kMaxXmlDtdBytes) return;

  // DTDs of the set are Shift_JIS like the XMLs.
  const auto dtdBytes = platform::ReadMediumFile(root, *mediumDtd, &s.mediumListing);
  if (!dtdBytes) return;
  const auto dtdLines = platform::SplitCp932Lines(*dtdBytes);
  bool declared = false;
  for (const auto& line : dtdLines) {
    if (FindAllCaseless(line, std::string(kGroup) + "*") > 0) {
      declared = true;
      break;
    }
  }
  if (!declared) return;
  if (repair == "dtd-wrong") s.IndexCDtdWrong = true;

  const auto index = FindOnMedium(s, "INDEX_C.XML");
  if (!index) return;
  const platform::MediumFile indexFile = platform::InspectMediumFile(root, *index, &s.mediumListing);
  if (indexFile.size > platform::kMaxXmlFileBytes) return;
  const auto scanned = indexFile.ok() ? ScanCopyOf(engine, "INDEX_C.XML", indexFile) : std::nullopt;
  const auto indexBytes = scanned ? platform::ReadFileBytes(platform::PathToUtf8(*scanned))
                                  : platform::ReadMediumFile(root, *index, &s.mediumListing);
  if (!indexBytes) return;
  const auto lines = std::optional(platform::SplitCp932Lines(*indexBytes));
  bool hasGroup = false;
  for (const auto& line : *lines) hasGroup = hasGroup || line.find(kGroup) != std::string::npos;

  const auto work = engine.WorkPath("INDEX_C.XML");
  ForceDeleteFile(work);
  std::string text;
  for (const auto& line : *lines) {
    text += hasGroup ? line : InsertGroupAfterFolderName(line);
    text += "\r\n";
  }
  platform::WriteCp932File(work.string(), text);
}

}  // namespace varnel::engine
