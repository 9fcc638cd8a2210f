#pragma once
// Reading the main program's snapshot into the holders, and consuming it.
#include <filesystem>
#include <string>
#include <vector>

#include "report/holders.h"

namespace varnel::report {

// Lines of a snapshot file as UTF-8 (CP932 unless it begins with a UTF-8 byte-order
// mark), split at CR LF (a lone LF also ends a line); nullopt-like: false when unreadable.
bool ReadSnapshotLines(const std::filesystem::path& file, std::vector<std::string>* lines);

// Empties every caption, then sets those named in "<form>.tsv". 0 read, -1 no file.
int LoadFormTexts(CaptionHolder& holder, const std::filesystem::path& chkDataFolder);
// The form the grids are read in: UTF-8 for the pages and the window, or the snapshot's CP932
// bytes as they are, for a run that writes only the CSV report (GridHolder::cp932).
enum class GridText { Utf8, Cp932 };

// Fills the grid from "<form>.<grid>.tsv". 0 read, -1 no file (the grid is left as it was).
int LoadGridTexts(const std::string& formName, GridHolder& grid, const std::filesystem::path& chkDataFolder,
                  GridText form = GridText::Utf8);

// The snapshot read at start-up: the caption files, every grid (noting whether the totals view
// came), then every file of the folder is deleted (the folder stays). False when a file
// could not be deleted.
bool LoadSnapshot(ReportHolders& holders, const std::filesystem::path& chkDataFolder, GridText form = GridText::Utf8);

// The user's temporary folder + "ChkData" and + "TMP_C_CHK" (created when missing).
std::filesystem::path ChkDataFolder();
std::filesystem::path PrepareWorkFolder();

}  // namespace varnel::report
