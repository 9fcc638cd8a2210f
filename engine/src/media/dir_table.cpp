/*
 * Tells which entries of the folder table for the current check kind are missing from the
 * delivered medium. CheckDirTable loads the table and marks what is there or not required,
 * ExemptOptionalFolders then adjusts the marks from the staged management files, and
 * ReportMissingDirEntries reports each row still unmarked, so they have to run in that order. The
 * shared state is each row's Result, where true means "nothing to report", not "found". A filled
 * table is not loaded again and CheckDirTable only sets marks, so marks survive a second call with
 * another medium.
 */
#include "engine/dir_table.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/folder_structure.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/upper_case.h"
#include "shared/edition_thresholds.h"
#include "text_parts.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

std::string TableName(const Engine& engine) { return "CHECK_DIR_" + engine.state.CheckKind + ".CSV"; }

// The dot must stand in the last path part and have something after it: "SURVEY.XML" has an
// extension, "A.B\C" and "DATA." have none. ItemExists relies on this to tell a file row from a
// folder row.
bool HasExtension(const std::string& name) {
  const auto dot = name.find_last_of('.');
  const auto cut = name.find_last_of('\\');
  return dot != std::string::npos && (cut == std::string::npos || dot > cut) && dot + 1 < name.size();
}

// Extension of a name, upper-cased, with its dot (".XML").
std::string UpperExtension(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : platform::AsciiUpperCase(name.substr(dot));
}

bool IsXmlOrDtd(const std::string& name) {
  const std::string ext = UpperExtension(name);
  return ext == ".XML" || ext == ".DTD";
}

std::optional<fs::path> MediaFolder(const MediumPass& medium, const std::string& rel) {
  if (medium.MediaRoot.empty()) return std::nullopt;
  const auto found = FindOnMedium(medium, rel);
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is not accepted as a folder here.
  if (!found || !fs::is_directory(fs::symlink_status(*found, ec))) return std::nullopt;
  return found;
}

// How the walks take the entry: only a regular file (or a link to one inside the medium) is
// a file; a pipe, a device or a dangling link is none.
EntryUse UseOf(const MediumPass& medium, const fs::path& folder, const platform::DirEntry& entry) {
  return ClassifyMediumEntry(fs::path(medium.MediaRoot), folder, entry).use;
}

// Searches downwards and stops at the first file. XML and DTD files count here too; the callers
// leave them out only at the top level.
bool TreeHasFile(const MediumPass& medium, const fs::path& folder) {
  std::vector<platform::DirEntry> own;
  for (const auto& entry :
       platform::ListedEntries(&medium.mediumListing, folder, own, platform::DirFields::TypesOnly)) {
    const EntryUse use = UseOf(medium, folder, entry);
    if (use == EntryUse::File) return true;
    if (use == EntryUse::Folder && TreeHasFile(medium, folder / entry.name)) return true;
  }
  return false;
}

// False means only that the table could not be read; a readable table without usable rows gives
// true and leaves the table empty. The third field is optional.
bool LoadDirTable(const Engine& engine, DirTable& table, int mediaNo) {
  const auto file = platform::ReadTableFile(engine.CheckFilePath(TableName(engine)));
  if (!file) return false;
  for (const std::string& line : file->lines) {
    const auto fields = platform::SplitQuotedCsvDropEmpty(line);
    if (fields.size() < 2) continue;  // a row needs a name and its folder
    TDirChkTbl row;
    row.MNo = mediaNo;
    row.Name = fields[0];
    row.Parent = fields[1];
    row.Kind = fields.size() > 2 ? fields[2] : std::string();
    table.push_back(std::move(row));
  }
  return true;
}

shared::Edition SurveyEdition(const Engine& engine) { return GetXmlEdition(engine, "SURVEY\\SURVEY.XML"); }

// Looks in the work folder, not on the medium, so it answers whether the file has been staged.
bool Staged(const Engine& engine, const std::string& rel) {
  std::error_code ec;
  return fs::exists(engine.WorkCdPath(rel), ec);
}

// Marks every matching row, where SetDirEntryResult stops at the first one.
void ExemptNames(DirTable& table, const std::string& parent, std::initializer_list<std::string_view> names) {
  for (auto& row : table) {
    if (row.Parent == parent && IsOneOf(row.Name, names)) row.Result = true;
  }
}

}  // namespace

// The parent "N" stands for the medium's root. The name's form decides what is looked for:
// "SURVEY.XML" below "SURVEY" must be the file SURVEY\SURVEY.XML, while "KITEN" must be a real
// folder SURVEY\KITEN.
bool ItemExists(const MediumPass& medium, const std::string& name, const std::string& parent) {
  if (medium.MediaRoot.empty()) return false;
  const std::string rel = parent == "N" ? name : parent + "\\" + name;
  if (HasExtension(name)) return MediumFileOf(medium, rel).ok();
  const auto found = FindOnMedium(medium, rel);
  std::error_code ec;
  return found && fs::is_directory(fs::symlink_status(*found, ec));
}

// Looks at the files directly in one folder, not below it. A missing folder counts as one without
// files.
bool FolderHasFiles(const MediumPass& medium, const std::string& folder, const std::string& subFolder) {
  const auto dir = MediaFolder(medium, subFolder.empty() ? folder : folder + "\\" + subFolder);
  if (!dir) return false;
  std::vector<platform::DirEntry> own;
  for (const auto& entry : platform::ListedEntries(&medium.mediumListing, *dir, own, platform::DirFields::TypesOnly)) {
    if (UseOf(medium, *dir, entry) != EntryUse::File) continue;
    // Management files are no deliverables in the main folder, so a PHOTO holding just PHOTO.XML
    // counts as empty. In a named subfolder any file counts, an XML included.
    if (subFolder.empty() && IsXmlOrDtd(entry.name)) continue;
    return true;
  }
  return false;
}

// Like FolderHasFiles for the top level, where XML and DTD files are ignored, but it also goes
// into subfolders, where any file counts.
bool FolderTreeHasFiles(const MediumPass& medium, const std::string& folder) {
  const auto dir = MediaFolder(medium, folder);
  if (!dir) return false;
  std::vector<platform::DirEntry> own;
  for (const auto& entry : platform::ListedEntries(&medium.mediumListing, *dir, own, platform::DirFields::TypesOnly)) {
    const EntryUse use = UseOf(medium, *dir, entry);
    if (use == EntryUse::Folder) {
      if (TreeHasFile(medium, *dir / entry.name)) return true;
    } else if (use == EntryUse::File && !IsXmlOrDtd(entry.name)) {
      return true;
    }
  }
  return false;
}

// Decides whether the management XML of folder f is required. The known folders are listed by
// name, each with the subfolders that may hold its files; an unlisted name gives false, and
// CheckDirTable then exempts the XML rows in it.
bool FolderHasDeliverables(const Engine& engine, const std::string& f) {
  auto files = [&](const std::string& folder, const std::string& sub = {}) {
    return FolderHasFiles(engine.state, folder, sub);
  };
  // Every kind other than "D" uses this short list; the survey and boring folders below are
  // reached for "D" alone.
  if (engine.state.CheckKind != "D") {
    if (f == "DRAWINGS" || f == "DRAWINGF") return files(f);
    if (IsOneOf(f, {"MEET", "PLAN", "OTHRS", "REGISTER"})) return files(f) || files(f, "ORG");
    if (f == "PHOTO") return files(f) || files(f, "PIC") || files(f, "DRA");
    return false;
  }
  const shared::Edition survey = SurveyEdition(engine);  // unknown has neither layout
  const bool surveyH2012 = shared::editions::SurveyHasH2012Layout(survey);
  const bool surveyR0303 = shared::editions::SurveyHasSgtnFolder(survey);
  if (f == "REPORT" || f == "REGISTER") return files(f) || files(f, "ORG");
  if (f == "DRAWING") return files(f);
  if (f == "PHOTO") return files(f) || files(f, "PIC") || files(f, "DRA");
  if (f == "BORING") return files(f) || files(f, "LOG") || files(f, "DATA") || files(f, "DRA");
  if (f == "SURVEY") {
    for (const char* sub : {"KITEN", "SUIJUN", "CHIKEI", "ROSEN", "KASEN", "YOUCHI"}) {
      if (files(f, sub)) return true;
    }
    // Folders that came with a later layout count only when the survey edition has them; files in
    // them do not make SURVEY.XML required under another edition.
    if (surveyH2012 && (files(f, "OTHRSOYO") || files(f, "DOC"))) return true;
    if (surveyR0303 && files(f, "SGTN")) return true;
    return files(f);
  }
  // These survey folders may keep their files deeper down, so the whole tree is searched, unlike
  // the one-level look used for SURVEY itself.
  if (IsOneOf(f, {"SURVEY\\KITEN", "SURVEY\\SUIJUN", "SURVEY\\CHIKEI", "SURVEY\\ROSEN", "SURVEY\\KASEN",
                  "SURVEY\\YOUCHI"})) {
    return FolderTreeHasFiles(engine.state, f);
  }
  if (f == "SURVEY\\OTHRSOYO" || f == "SURVEY\\DOC") return surveyH2012 && FolderTreeHasFiles(engine.state, f);
  if (f == "SURVEY\\SGTN") return surveyR0303 && FolderTreeHasFiles(engine.state, f);
  if (f == "BORING\\PIC" || f == "BORING\\OTHRS") return files(f);
  if (f == "BORING\\TEST") return FolderTreeHasFiles(engine.state, f);
  return false;
}

// A row that is not in the table gives false, the same as an unmarked one.
bool GetDirEntryResult(const DirTable& table, const std::string& name, const std::string& parent) {
  for (const auto& row : table) {
    if (row.Name == name && row.Parent == parent) return row.Result;
  }
  return false;
}

void SetDirEntryResult(DirTable& table, const std::string& name, const std::string& parent, bool value) {
  for (auto& row : table) {
    if (row.Name == name && row.Parent == parent) {
      row.Result = value;
      return;
    }
  }
}

void CheckDirTable(Engine& engine, DirTable& table, int mediaNo) {
  // A table that cannot be read leaves nothing to mark; the report step tells the user.
  if (table.empty() && !LoadDirTable(engine, table, mediaNo)) return;
  for (auto& row : table) {
    // Never sets false, so a mark from an earlier medium is not lost when the entry is absent from
    // this one.
    if (ItemExists(engine.state, row.Name, row.Parent)) row.Result = true;
    if (row.Parent == "N") continue;
    // The parent is looked up from the root by its full path, so a nested one such as
    // "BORING\TEST" works as well. With that folder missing, a row GRNDTST.XML below it is marked
    // and only the folder's own row can be reported.
    if (!ItemExists(engine.state, row.Parent, "N")) {
      // The contents of a missing folder are not required; its own row reports it.
      row.Result = true;
    } else if (UpperExtension(row.Name) == ".XML" && !FolderHasDeliverables(engine, row.Parent)) {
      // A management XML is required only beside deliverable files.
      row.Result = true;
    }
  }
}

// Without the staged management file of BORING, PHOTO or SURVEY, the subfolders belonging to it
// are not demanded. Must run after CheckDirTable, because the steps below read its marks and
// overwrite some of them.
void ExemptOptionalFolders(Engine& engine, DirTable& table) {
  if (!Staged(engine, "BORING\\BORING.XML"))
    ExemptNames(table, "BORING", {"DATA", "LOG", "DRA", "PIC", "TEST", "OTHRS"});
  if (!Staged(engine, "PHOTO\\PHOTO.XML")) ExemptNames(table, "PHOTO", {"PIC", "DRA"});
  if (!Staged(engine, "SURVEY\\SURVEY.XML")) {
    const shared::Edition survey = SurveyEdition(engine);
    ExemptNames(table, "SURVEY", {"KITEN", "SUIJUN", "CHIKEI", "ROSEN", "KASEN", "YOUCHI"});
    if (shared::editions::SurveyHasH2012Layout(survey)) ExemptNames(table, "SURVEY", {"OTHRSOYO", "DOC"});
    if (shared::editions::SurveyHasSgtnFolder(survey)) ExemptNames(table, "SURVEY", {"SGTN"});
  }
  for (auto& row : table) {
    if (row.Name == "STLIST.XML") {
      row.Result = true;
      break;
    }
  }
  if (!shared::editions::IsOldLayout(GetXmlEdition(engine, "BORING\\BORING.XML"))) {
    const std::pair<const char*, const char*> kSubXmls[] = {
        {"TEST", "GRNDTST.XML"}, {"PIC", "COREPIC.XML"}, {"OTHRS", "OTHRFLS.XML"}};
    for (const auto& [folder, xml] : kSubXmls) {
      // The folder must be marked and hold files directly. The XML's mark is then replaced, not
      // just added to: with a file in BORING\TEST and no staged GRNDTST.XML, a mark set earlier
      // goes back to false and the XML is reported.
      if (GetDirEntryResult(table, folder, "BORING") && FolderHasFiles(engine.state, "BORING", folder)) {
        SetDirEntryResult(table, xml, std::string("BORING\\") + folder,
                          Staged(engine, std::string("BORING\\") + folder + "\\" + xml));
      }
    }
  }
  // Comes last on purpose: the loop above reads the marks of these three folders, and setting them
  // earlier would hide whether they had been found.
  for (const char* folder : {"PIC", "TEST", "OTHRS"}) SetDirEntryResult(table, folder, "BORING", true);
}

void ReportMissingDirEntries(Engine& engine, const DirTable& table) {
  EngineState& st = engine.state;
  if (table.empty()) {
    std::error_code ec;
    if (!fs::exists(engine.CheckFilePath(TableName(engine)), ec)) {
      // Without the table nothing can be told missing; say so instead of passing the set.
      ReportFailure(engine, TableName(engine) + "がありません。");
      st.CancelFlag = true;
    }
    return;
  }
  for (const auto& row : table) {
    // Tested for each row, so a cancel that arrives during the reporting stops the remaining
    // findings.
    if (st.CancelFlag) break;
    if (row.Result) continue;
    // A root row gives just its name; Parent "PHOTO" with Name "PIC" gives "PHOTO\PIC".
    const std::string entry = (row.Parent == "N" ? std::string() : row.Parent + "\\") + row.Name;
    AddFileStrcFinding(engine, {std::string(ids::kEntryMissing), {entry}});
  }
}

}  // namespace varnel::engine
