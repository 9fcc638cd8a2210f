#pragma once
// Run set-up: the work folder, the kind of the set, the table of XMLs and DTDs of the
// kind, the staging copy under CD\, and the repair of the staged management file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/medium_file.h"

namespace varnel::engine {

struct Engine;
struct MediumPass;

struct TXMLFiles {
  std::string XMLName;
};

struct TDTDFiles {
  std::string XMLName;
  std::string DTDName;
};

// What the staging of a run takes from the table of XMLs and DTDs of the set's kind, loaded
// with the first medium and kept for every medium.
struct StagingTables {
  // Each XML once, in the table's order: the XMLs a medium pass checks. The boring staging
  // puts the medium's first file of a series in place of its template.
  std::vector<TXMLFiles> xmlFiles;
  std::vector<TDTDFiles> dtdFiles;
  // The folders of the staging copy under CD\.
  std::vector<std::string> workCdFolders;
  void Clear() {
    xmlFiles.clear();
    dtdFiles.clear();
    workCdFolders.clear();
  }
};

// Sets TempFolder and WorkFolder and creates the work folder. False (with a Japanese
// message in *error) when no safe temporary folder can be had.
bool PrepareWorkFolder(Engine& engine, std::string* error = nullptr);
// "D", "C" or "" from the management file present under MediaRoot.
std::string GetIndexKind(const Engine& engine);
// Fills the tables for CheckKind (no-op when already filled: the run keeps them for every
// medium).
bool LoadXmlFileTables(Engine& engine, StagingTables& tables);
// False when a DTD of the program's DtdLib that a folder in play needs is missing or empty:
// its failure was reported and the run cannot go on.
bool CopyXmlAndDtdToWork(Engine& engine, const StagingTables& tables);
// The file is on the medium in hand as a regular file (a pipe, a dangling link or a link out
// of the medium is no file there).
bool ExistsOnMedia(const Engine& engine, const std::string& windowsRel);
// platform::FindPathNoCase and platform::FindMediumFile below the root of the medium in hand,
// answered from the listings its pass keeps (nullopt, or an absent file, without a root).
std::optional<std::filesystem::path> FindOnMedium(const MediumPass& medium, std::string_view windowsRel);
platform::MediumFile MediumFileOf(const MediumPass& medium, std::string_view windowsRel);
void PatchRegisterOrgFolderInfo(Engine& engine);

// The outside scan leaves a copy of each management XML it read (shared::scan): the
// medium's files are read once, by the scan, and staged from those copies.
// The scan's copy of the medium's file at windowsRel (file: as the medium has it now), when
// the scan of the medium in hand left one of it as it still is: of its size and time.
std::optional<std::filesystem::path> ScanCopyOf(const Engine& engine, std::string_view windowsRel,
                                                const platform::MediumFile& file);
// The medium's file source (at windowsRel) put at target, replacing it: the scan's copy of it
// (taken when take, else copied) or, without one, a copy read from the medium. False, and no
// target left behind, for anything but a regular file inside the medium.
bool StageMediumFile(Engine& engine, std::string_view windowsRel, const std::filesystem::path& source,
                     const std::filesystem::path& target, bool take);
// The scan's copies go with the pass over the medium that the scan was made for.
class ScanCopies {
 public:
  explicit ScanCopies(const Engine& engine);
  ~ScanCopies();
  ScanCopies(const ScanCopies&) = delete;
  ScanCopies& operator=(const ScanCopies&) = delete;
  // Removes what a scan left (also before a scan starts, so that no copy of an earlier one counts).
  static void Remove(const Engine& engine);

 private:
  const Engine& engine_;
};
int FindAllCaseless(const std::string& text, const std::string& pattern);

}  // namespace varnel::engine
