#pragma once
// The editions at which a file's edition changes what is checked or shown, by name.
#include <string_view>

namespace varnel::shared {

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
// Design index editions whose reports are of R0603, which lets an original file name be "0".
bool HasZeroReportOriginals(std::string_view indexCode);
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
