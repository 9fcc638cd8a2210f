#pragma once
// The naming rules inside the CORV folder: the earthwork photo folders and the files of the
// standard sub-folders (construction works), the LANDXML files (design work). Positions
// count UTF-16 units from 1; "digit" and "A-Z" mean the half-width characters only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnel::engine {

struct Engine;

// One row of a CORV_命名規則*.csv table.
struct TCorvFileNaming {
  std::string path;      // folder pattern below CORV, "\" between parts; "?" one variable character,
                         // "*" (earthwork folder rules) one of 0-9 and A-Z
  std::string device;    // fixed beginning of the file name
  std::string syurui;    // two-character kind code
  std::string revision;  // "1": a revision suffix may follow the serial number
  std::string qType;     // rule for the characters at the "?" positions
  std::string spType;    // "1": an earthwork folder rule; anything else a file rule
};

// What broke the rules, run-wide: "CORV\EW\<folder>", "CORV\<path>", "CORV\LANDXML\<file>".
struct CorvNameFindings {
  std::vector<std::string> ewFolders;
  std::vector<std::string> corvFiles;
  std::vector<std::string> landXmlFiles;
  void Clear();
};

// The table's file name for the kind and the management file's edition.
std::string CorvNamingTableName(const std::string& kind, const std::string& edition);
// The rows of that table beside the program; nullopt when it cannot be read.
std::optional<std::vector<TCorvFileNaming>> LoadCorvNamingRules(const Engine& engine, const std::string& kind,
                                                                const std::string& edition);

// Kind "C": the earthwork folders, then every file below CORV; kind "D": the LANDXML files.
void CheckCorvNames(const std::vector<TCorvFileNaming>& rules, const std::string& kind,
                    const std::filesystem::path& corvFolder, CorvNameFindings& findings);

// The single tests (UTF-8 in, compared by UTF-16 unit).
// True when the earthwork folder name is to be reported.
bool IsEwFolderNameWrong(const std::vector<TCorvFileNaming>& rules, const std::string& folderName);
// True when the file (dir: its folder below CORV, "\" separated, empty directly in CORV)
// is to be reported.
bool IsCorvFileNameWrong(const std::vector<TCorvFileNaming>& rules, const std::string& dir,
                         const std::string& fileName);
bool CheckCorvFileNameParts(const std::string& fileName, const TCorvFileNaming& rule);
bool IsLandXmlName(const std::string& fileName);
// 0-based positions of every occurrence of ch in text, moving on by ch's length.
std::vector<std::size_t> FindAllChars(const std::u16string& text, const std::u16string& ch);

}  // namespace varnel::engine
