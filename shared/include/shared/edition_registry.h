#pragma once
// The editions the system knows, per management file: the rows of XMLKanriList.CSV with the
// data and the plug-in that serve each one, and the editions each file may have beside its
// management file. Qt-free: engine, main window and report all ask it.
#include <span>
#include <string>
#include <string_view>

namespace varnel::shared {

// The checker plug-ins by the files they check.
enum class PluginFamily { None, Construction, Design, Survey, Drawing, Photo, Boring };

// Library base name ("FenraA") for a family and edition, empty when none.
std::string PluginFor(PluginFamily family, const std::string& edition);

struct EditionRow {
  const char* edition;
  const char* dtd;         // DtdLib path, as XMLKanriList.CSV writes it
  const char* dtdVersion;  // the DTDバージョン that selects the row
  const char* probe;       // the probe in the XML folder
  const char* ruleTable;   // the rule table in CheckFile; null when the edition is only refined into another
  const char* servedBy;    // the edition whose plug-in checks this one
};

struct ManagementFile {
  char checkKind;          // 'C' construction, 'D' design
  const char* xmlPath;     // as XMLKanriList.CSV writes it
  const char* workFolder;  // "N" for the medium root
  const char* messageKey;  // the file name of its rows in ErrMsg.CSV and TaisyoMsg.CSV
  std::span<const EditionRow> editions;  // oldest first
  PluginFamily family;                   // the plug-ins that check it
};

// Every management file of both kinds, in the order of XMLKanriList.CSV.
std::span<const ManagementFile> ManagementFiles();

// The row of a file's edition, in whichever kind has it; null when the registry has none.
const EditionRow* FindEditionRow(std::string_view xmlPath, std::string_view code);
// Whether the registry has the edition for the file (of either kind).
bool IsRegistryEdition(std::string_view xmlPath, std::string_view code);

// File name of the DTD of a file's edition ("BED0300.DTD"); empty when the registry has none.
std::string DtdFileOf(std::string_view xmlPath, std::string_view code);

// The CORV naming table of a kind ("C", "D") and index edition.
std::string CorvNamingTable(std::string_view kind, std::string_view indexCode);

// The edition whose plug-in checks the given edition of a file; the edition itself when no
// other serves it, or when the file or edition is not in the registry.
std::string PluginEditionOf(std::string_view xmlPath, const std::string& edition);

// Whether a file of xmlEdition belongs with a management file (INDEX_C.XML, INDEX_D.XML) of
// managementEdition, for the check kind "C" or "D"; false for a file or edition not listed.
bool IsCompanionEdition(std::string_view checkKind, const std::string& xmlPath, const std::string& managementEdition,
                        const std::string& xmlEdition);
// Whether a boring sub-file of subEdition belongs with a management file of managementEdition.
bool IsBoringSubCompanion(const std::string& managementEdition, const std::string& subEdition);

}  // namespace varnel::shared
