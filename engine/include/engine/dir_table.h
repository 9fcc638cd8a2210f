#pragma once
// The folders and files a set of an edition before H2005 must hold, from the table
// CheckFile\CHECK_DIR_<k>.CSV: rows are marked medium by medium, optional ones exempted,
// and what is still missing after the last medium is reported.
#include <string>

namespace varnel::engine {

struct Engine;

// Loads the table when DirChkTbl is empty, then marks what the medium in hand provides.
void CheckDirTable(Engine& engine, int mediaNo);
void ExemptOptionalFolders(Engine& engine);
// One file-structure message per row still missing.
void ReportMissingDirEntries(Engine& engine);

// name and parent ("N" for the medium root) exist under MediaRoot; a name with an
// extension as a file, one without as a folder.
bool ItemExists(const Engine& engine, const std::string& name, const std::string& parent);
bool FolderHasDeliverables(const Engine& engine, const std::string& folder);
// The folder (or its sub-folder) directly holds a file; without a sub-folder its .XML and
// .DTD files do not count.
bool FolderHasFiles(const Engine& engine, const std::string& folder, const std::string& subFolder = {});
// A file anywhere below the folder, not counting .XML and .DTD files in the folder itself.
bool FolderTreeHasFiles(const Engine& engine, const std::string& folder);
bool GetDirEntryResult(const Engine& engine, const std::string& name, const std::string& parent);
void SetDirEntryResult(Engine& engine, const std::string& name, const std::string& parent, bool value);

}  // namespace varnel::engine
