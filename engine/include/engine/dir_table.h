#pragma once
// The folders and files a set of an edition before H2005 must hold, from the table
// CheckFile\CHECK_DIR_<k>.CSV: rows are marked medium by medium, optional ones exempted,
// and what is still missing after the last medium is reported.
#include <string>
#include <vector>

namespace varnel::engine {

struct Engine;
struct MediumPass;

// One row of CHECK_DIR_<k>.CSV.
struct TDirChkTbl {
  int MNo = 0;
  std::string Name;
  std::string Parent;  // "N" for an item directly under the root
  std::string Kind;
  bool Result = false;
};

// The table of a run, loaded with its first medium and marked by every medium.
using DirTable = std::vector<TDirChkTbl>;

// Loads the table when it is empty, then marks what the medium in hand provides.
void CheckDirTable(Engine& engine, DirTable& table, int mediaNo);
void ExemptOptionalFolders(Engine& engine, DirTable& table);
// One file-structure message per row still missing.
void ReportMissingDirEntries(Engine& engine, const DirTable& table);

// name and parent ("N" for the medium root) exist under MediaRoot; a name with an
// extension as a file, one without as a folder.
bool ItemExists(const MediumPass& medium, const std::string& name, const std::string& parent);
bool FolderHasDeliverables(const Engine& engine, const std::string& folder);
// The folder (or its sub-folder) directly holds a file; without a sub-folder its .XML and
// .DTD files do not count.
bool FolderHasFiles(const MediumPass& medium, const std::string& folder, const std::string& subFolder = {});
// A file anywhere below the folder, not counting .XML and .DTD files in the folder itself.
bool FolderTreeHasFiles(const MediumPass& medium, const std::string& folder);
bool GetDirEntryResult(const DirTable& table, const std::string& name, const std::string& parent);
void SetDirEntryResult(DirTable& table, const std::string& name, const std::string& parent, bool value);

}  // namespace varnel::engine
