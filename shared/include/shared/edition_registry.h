#pragma once
// The editions the system knows, per management file: the rows of XMLKanriList.CSV with the
// data that serves each one, the 適用要領基準 texts that name an edition, and the thresholds
// at which a file's edition changes what is checked or shown. Qt-free: engine, main window
// and report all ask it.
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

// The editions of the layer rules a drawing is checked by (レイヤ<edition>.csv and
// 図面種類<edition>.csv, or 測量レイヤ<edition>.csv and SurvFileFormatList<edition>.csv for
// survey drawings), as the drawing's 適用要領基準 selects them.
struct LayerRuleEdition {
  const char* edition;
  bool readsP2z;          // P2Z drawings are read as well as P21; for DRAWINGS, C-ORD layers pass
  bool longNames;         // the drawing kind at the sixth character, stems without a trailing zero
  const char* refines;    // the file edition whose layer rules the guideline selects; null when none
  const char* guideline;  // the 適用要領基準 that selects this edition for a file of `refines`
};
std::span<const LayerRuleEdition> DrawingLayerEditions();
std::span<const LayerRuleEdition> SurveyLayerEditions();
// The layer rule edition of a drawing (or survey drawing) of fileEdition with the given
// 適用要領基準: the row the guideline selects, else fileEdition.
std::string LayerEditionOf(std::span<const LayerRuleEdition> table, const std::string& fileEdition,
                           std::string_view guideline);
// Whether the guideline can select another layer rule edition for a file of fileEdition.
bool IsRefinedByGuideline(std::span<const LayerRuleEdition> table, std::string_view fileEdition);

// Whether the registry has the edition for the file (of either kind).
bool IsRegistryEdition(std::string_view xmlPath, std::string_view code);

// File name of the DTD of a file's edition ("BED0300.DTD"); empty when the registry has none.
std::string DtdFileOf(std::string_view xmlPath, std::string_view code);

// The CORV naming table of a kind ("C", "D") and index edition.
std::string CorvNamingTable(std::string_view kind, std::string_view indexCode);

// The edition whose plug-in checks the given edition of a file; the edition itself when no
// other serves it, or when the file or edition is not in the registry.
std::string PluginEditionOf(std::string_view xmlPath, const std::string& edition);

// The edition that a 適用要領基準 text declares; fallback when it declares none. The report
// reads the texts the engine read before 土木202512-01, and not that one.
enum class GuidelineReader { Engine, Report };
std::string EditionOfGuideline(std::string_view xmlPath, std::string_view guideline, const std::string& fallback,
                               GuidelineReader reader = GuidelineReader::Engine);

// Whether a file of xmlEdition belongs with a management file (INDEX_C.XML, INDEX_D.XML) of
// managementEdition, for the check kind "C" or "D"; false for a file or edition not listed.
bool IsCompanionEdition(std::string_view checkKind, const std::string& xmlPath, const std::string& managementEdition,
                        const std::string& xmlEdition);

// Editions that a file's 適用要領基準 refines when it is registered: where a DTD version
// serves several editions, the guideline tells which one the file is.
enum class GuidelineSource {
  OwnThenStaged,  // the file's work-folder copy, else its staging copy
  Staged,         // the file's staging copy
  SurveyStaged,   // the staging copy of SURVEY\SURVEY.XML
};
struct GuidelineChoice {
  const char* guideline;
  const char* edition;
};
struct EditionRefinement {
  const char* pathPart;  // found in the upper-case path
  const char* fileEdition;
  GuidelineSource source;
  std::span<const GuidelineChoice> choices;
  bool unknownOtherwise;  // a guideline not among the choices leaves the edition unknown
};
// The first refinement of a path and edition; null when the edition stays as it is.
const EditionRefinement* FindRefinement(std::string_view upperPath, std::string_view edition);
std::string RefinedEdition(const EditionRefinement& refinement, std::string_view guideline,
                           const std::string& edition);

// The rows of XMLKanriList.CSV that share a DTD version are tried in order; a row is passed
// over when the file's guideline names an edition of a later row.
struct DtdRowContext {
  std::string_view name;             // file name of the table's path
  std::string_view ownName;          // file name of the path as the medium has it
  std::string_view path;             // the table's path
  std::string_view guideline;        // the file's 適用要領基準
  std::string_view surveyGuideline;  // the survey's, for the survey's sub-files
};
bool PassesOverDtdRow(const DtdRowContext& file, std::string_view edition);

// Unknown as VersionKanri.BIN and the tables write it.
bool IsUnknownEdition(std::string_view code);
std::string UnknownEditionCode();

// Thresholds. Every predicate takes the code of the file it names; an unknown edition is
// before all of them, as the checks have always treated it.
namespace editions {

// Media before H2005 have the old layout: no boring, register or other lists, and the
// notice memo about it.
bool IsOldLayout(std::string_view code);
// The earliest edition any check serves.
bool IsSupported(std::string_view code);
// Soil tests: one STB/STA/STS list per test from H2012, STLIST.XML before.
bool HasSoilTestLists(std::string_view boringCode);
// Survey sets of the H2012 layout and later: OTHRSOYO and DOC folders, the cross-check and
// the layer check.
bool SurveyHasH2012Layout(std::string_view surveyCode);
// Survey: the SGTN folder from R0303.
bool SurveyHasSgtnFolder(std::string_view surveyCode);
// Registers from R0203: one form per kind (REGISTER_C, REGISTER_D), the register rows of the
// design kind, register pictures.
bool IsRegisterByKind(std::string_view code);
// Registers of the construction kind from H2209, the first register edition.
bool HasRegister(std::string_view code);
// The BORING.XML editions that are checked: those with rule tables, not H1606, which is only
// refined into one of them.
bool IsCheckedBoringEdition(std::string_view code);
// Index editions of R0503 and later: CORV and BIMCIM declared by flags, and their longer
// basis texts.
bool HasCorvFolderFlags(std::string_view indexCode);
// Layer rules of a drawing (P2Z read, C-ORD layers, long names) and of a survey drawing (P2Z
// read), by layer rule edition; false for an edition not in the tables.
bool ReadsP2zDrawings(std::string_view layerCode);
bool HasLongDrawingNames(std::string_view layerCode);
bool ReadsP2zSurveyDrawings(std::string_view layerCode);
// Open reports from R0403.
bool HasOpenReports(std::string_view code);
// Order drawings listed in DRAWINGS from H2209.
bool HasOrderDrawingList(std::string_view indexCode);
// The era a standards text names: Reiwa from R0203 (the first Reiwa edition).
bool IsReiwaEdition(std::string_view code);
// Drawing standards of Reiwa from R0712 (drawings kept the H2005 edition until then).
bool IsReiwaDrawingEdition(std::string_view code);
// Municipality boxes in the location data from R0203.
bool HasMunicipalityBoxes(std::string_view indexCode);
// CORV folder rules from R0303.
bool HasCorvRules(std::string_view code);
// Overview items that later editions dropped: design before R0503, construction before R0403.
bool KeepsDesignOverviewItem(std::string_view indexCode);
bool KeepsConstructionOverviewItem(std::string_view indexCode);

}  // namespace editions
}  // namespace varnel::shared
