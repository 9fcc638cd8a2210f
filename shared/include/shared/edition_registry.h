#pragma once
// The editions the system knows, per management file, as the program folder's data gives
// them: the rows of CheckFile\XMLKanriList.CSV (DTD and DTD version of each edition) joined
// with the rows of CheckFile\EditionFeatures.CSV (what each edition is like, the plug-in that
// checks it and the features the checks ask about), and the 適用要領基準 texts of
// CheckFile\EditionGuidelines.CSV. A program reads them once when it starts (LoadEditions);
// a table that names an unknown feature or lacks one fails the start with its file and line.
// Qt-free: engine, plug-ins, main window and report all ask it.
#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/editions_export.h"

namespace varnel::shared {

// The checker plug-ins by the files they check.
enum class PluginFamily { None, Construction, Design, Survey, Drawing, Photo, Boring };

// Library base name ("FenraA") for a family and edition, empty when none.
VARNEL_EDITIONS_API std::string PluginFor(PluginFamily family, std::string_view edition);

// What the checks ask of an edition row. Each management file's rows answer those of its
// kind of file: every file the plug-in edition, an index file (INDEX_C.XML, INDEX_D.XML) the
// rest, REPORT.XML whether "0" originals pass.
enum class Feature : std::size_t {
  Plugin,              // the edition whose plug-in checks this one
  GuidelinePlugins,    // the plug-in editions whose index check accepts the row's guideline
  CodeListsFrom,       // the first plug-in edition that reads the newer code lists for it
  DocumentNamesBy,     // plug-in editions naming PLAN, MEET and OTHRS files by it (construction)
  RegisterNamesBy,     // plug-in editions naming register files by it
  RegisterNewRuleBy,   // plug-in editions telling a register name by the newer rule's finding
  ReportNamesBy,       // plug-in editions naming report files by it (design)
  WorksBoxes,          // the selection's works boxes: "flags" from the file, "choice", "none"
  OnlineBox,           // the selection offers the online delivery box
  PlaneFirst,          // the map places a facility by its plane coordinates first
  Datum03,             // geodetic datum code 03 is accepted and converted
  CorvFlags,           // CORV and BIMCIM are declared by flags; the 3D-model folders are checked
  BimCimGuide,         // the guide a BIMCIM folder of the medium root is told made with
  BimCimDocuments,     // that BIMCIM folder's DOCUMENT needs CHECK.PDF and PRCORV.XLS(X)
  CorvBasis,           // the basis the CORV folder is told checked by
  CorvNaming,          // the CORV naming table
  DrawingsExempt,      // what of DRAWINGS is never told undeclared: "all", "spec", "none" (construction)
  ContractorWord,      // the word of the contractor elements, "請負者" or "受注者" (construction)
  OfficeRow,           // the overview has the office row (工事担当課, 業務担当課)
  RegisterOrgRepair,   // the work copy gets the register originals group: "no", "yes", "dtd-wrong" (construction)
  BoringLayout,        // the totals' boring layout when BORING.XML has no edition (construction)
  BoringSub,           // the editions of the boring sub-files beside this index edition
  ZeroOriginals,       // a PDF report may name "0" as its original (REPORT.XML)
};
inline constexpr std::size_t kFeatureCount = static_cast<std::size_t>(Feature::ZeroOriginals) + 1;
// The name a row writes a feature by ("corv-flags").
VARNEL_EDITIONS_API std::string_view FeatureName(Feature feature);

// One edition of a management file. Its texts view the tables the registry keeps: a row
// lives as long as its registry.
class VARNEL_EDITIONS_API EditionRow {
 public:
  std::string_view edition;
  std::string_view dtd;         // DtdLib path, as XMLKanriList.CSV has it; empty for an edition a guideline names
  std::string_view dtdVersion;  // the DTDバージョン that selects the row
  std::string_view probe;       // the probe in the XML folder
  std::string_view ruleTable;   // the rule table in CheckFile; empty when the edition is only refined into another
  std::string_view guideline;   // the 適用要領基準 that names it (index files)
  std::string_view like;        // the edition whose features it takes where it names none
  int line = 0;                 // its line in EditionFeatures.CSV

  // A feature's value; empty for "-" and for a feature of no file of this kind.
  std::string_view Text(Feature feature) const { return values_[static_cast<std::size_t>(feature)]; }
  bool Flag(Feature feature) const { return Text(feature) == "1"; }
  // Whether an edition list feature names the edition.
  bool Names(Feature feature, std::string_view edition) const;
  // The editions of a file that belong with this index edition; empty for none.
  std::vector<std::string> Companions(std::string_view xmlPath) const;
  bool HasCompanion(std::string_view xmlPath, std::string_view edition) const;

 private:
  friend struct EditionRowAccess;
  std::array<std::string_view, kFeatureCount> values_;
  // Per file whose editions follow the index file's: its editions joined by "/".
  std::vector<std::pair<std::string_view, std::string_view>> companions_;
};

struct ManagementFile {
  char checkKind;                   // 'C' construction, 'D' design
  std::string_view xmlPath;         // as XMLKanriList.CSV writes it
  std::string_view workFolder;      // "N" for the medium root
  std::string_view messageKey;      // the file name of its rows in ErrMsg.CSV and TaisyoMsg.CSV
  PluginFamily family;              // the plug-ins that check it
  bool followsIndex;                // its editions belong with the index file's (a with:<path> feature)
  std::vector<EditionRow> editions; // in the order of EditionFeatures.CSV, oldest first
};

// A 適用要領基準 text and the edition it names; SURVEY.XML reads some texts its own way.
struct GuidelineRow {
  std::string guideline;
  std::string edition;
  std::string surveyEdition;
  bool readByReport = true;  // the report names the edition by it
};

class VARNEL_EDITIONS_API EditionRegistry {
 public:
  std::span<const ManagementFile> Files() const { return files_; }
  std::span<const GuidelineRow> Guidelines() const { return guidelines_; }
  // The row of a file's edition, in whichever kind has it; null when none.
  const EditionRow* Find(std::string_view xmlPath, std::string_view code) const;
  // The row of a kind's index file ("C", "D") for an edition; null when none.
  const EditionRow* FindIndex(std::string_view kind, std::string_view code) const;
  // The row of a kind's index file whose 適用要領基準 is the text; null when none.
  const EditionRow* FindIndexByGuideline(std::string_view kind, std::string_view guideline) const;
  // The first row of a kind's index file with the DTD file name; null when none.
  const EditionRow* FindIndexByDtd(std::string_view kind, std::string_view dtdName) const;

 private:
  friend struct EditionRegistryAccess;
  std::vector<ManagementFile> files_;
  std::vector<GuidelineRow> guidelines_;
  std::shared_ptr<const void> tables_;  // the text the rows view
};

// The tables of a program folder; the reason in Japanese, naming the file and line, when
// they cannot be read or do not fit.
struct EditionRegistryRead {
  std::optional<EditionRegistry> registry;
  std::string failure;
};
VARNEL_EDITIONS_API EditionRegistryRead ReadEditionRegistry(const std::filesystem::path& programFolder);

// Reads the program folder's tables once for the process and keeps them; the reason when
// they cannot be read. Later calls return what the first one found. A program calls it when
// it starts, so that a faulty table stops it there.
VARNEL_EDITIONS_API std::optional<std::string> LoadEditions(const std::filesystem::path& programFolder);
// The registry the process loaded, which the plug-ins it loads ask too; loaded from the
// folder of the running program at the first question when none was (a plug-in whose host
// loaded none). std::runtime_error with the reason when the tables cannot be read.
VARNEL_EDITIONS_API const EditionRegistry& Editions();

// Every management file of both kinds, in the order of XMLKanriList.CSV.
VARNEL_EDITIONS_API std::span<const ManagementFile> ManagementFiles();

// The row of a file's edition, in whichever kind has it; null when the registry has none.
VARNEL_EDITIONS_API const EditionRow* FindEditionRow(std::string_view xmlPath, std::string_view code);
// Whether the registry has the edition for the file (of either kind).
VARNEL_EDITIONS_API bool IsRegistryEdition(std::string_view xmlPath, std::string_view code);

// File name of the DTD of a file's edition ("BED0300.DTD"); empty when the registry has none.
VARNEL_EDITIONS_API std::string DtdFileOf(std::string_view xmlPath, std::string_view code);

// The CORV naming table of a kind ("C", "D") and index edition.
VARNEL_EDITIONS_API std::string CorvNamingTable(std::string_view kind, std::string_view indexCode);

// The edition whose plug-in checks the given edition of a file; the edition itself when no
// other serves it, or when the file or edition is not in the registry.
VARNEL_EDITIONS_API std::string PluginEditionOf(std::string_view xmlPath, const std::string& edition);

// Whether a file of xmlEdition belongs with a management file (INDEX_C.XML, INDEX_D.XML) of
// managementEdition, for the check kind "C" or "D"; false for a file or edition not listed.
VARNEL_EDITIONS_API bool IsCompanionEdition(std::string_view checkKind, const std::string& xmlPath,
                                            const std::string& managementEdition, const std::string& xmlEdition);
// Whether a boring sub-file of subEdition belongs with a management file of managementEdition.
VARNEL_EDITIONS_API bool IsBoringSubCompanion(std::string_view checkKind, const std::string& managementEdition,
                                              const std::string& subEdition);

// The naming edition a plug-in of pluginEdition takes from an index file's 適用要領基準 by
// one of the *NamesBy features: the edition the text names when the plug-in is among those
// the feature lists, else empty.
VARNEL_EDITIONS_API std::string NamingEditionOf(std::string_view kind, std::string_view guideline, Feature namesBy,
                                                std::string_view pluginEdition);

}  // namespace varnel::shared
