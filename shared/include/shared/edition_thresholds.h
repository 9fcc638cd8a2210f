#pragma once
// The editions at which a file's edition changes what is checked or shown, by name.
#include "shared/edition.h"

namespace varnel::shared {

// Thresholds. Every predicate takes the edition of the file it names; an unknown edition is
// before all of them, as the checks have always treated it.
namespace editions {

// Media before H2005 have the old layout: no boring, register or other lists, and the
// notice memo about it.
bool IsOldLayout(const Edition& edition);
// The earliest edition any check serves.
bool IsSupported(const Edition& edition);
// Soil tests: one STB/STA/STS list per test from H2012, STLIST.XML before.
bool HasSoilTestLists(const Edition& boring);
// Survey sets of the H2012 layout and later: OTHRSOYO and DOC folders, the cross-check and
// the layer check.
bool SurveyHasH2012Layout(const Edition& survey);
// Survey: the SGTN folder from R0303.
bool SurveyHasSgtnFolder(const Edition& survey);
// Registers from R0203: one form per kind (REGISTER_C, REGISTER_D), the register rows of the
// design kind, register pictures.
bool IsRegisterByKind(const Edition& edition);
// Registers of the construction kind from H2209, the first register edition.
bool HasRegister(const Edition& edition);
// The BORING.XML editions that are checked: those with rule tables, not H1606, which is only
// refined into one of them.
bool IsCheckedBoringEdition(const Edition& edition);
// Index editions that declare CORV and BIMCIM by flags (corv-flags of either index file's row).
bool HasCorvFolderFlags(const Edition& index);
// Design index editions whose reports may name "0" as their original (zero-originals of a
// REPORT.XML edition beside them).
bool HasZeroReportOriginals(const Edition& index);
// Open reports from R0403.
bool HasOpenReports(const Edition& edition);
// Order drawings listed in DRAWINGS from H2209.
bool HasOrderDrawingList(const Edition& index);
// The era a standards text names: Reiwa from R0203 (the first Reiwa edition).
bool IsReiwaEdition(const Edition& edition);
// Drawing standards of Reiwa from R0712 (drawings kept the H2005 edition until then).
bool IsReiwaDrawingEdition(const Edition& edition);
// Municipality boxes in the location data from R0203.
bool HasMunicipalityBoxes(const Edition& index);
// CORV folder rules from R0303.
bool HasCorvRules(const Edition& edition);
// Overview items that later editions dropped: design before R0503, construction before R0403.
bool KeepsDesignOverviewItem(const Edition& index);
bool KeepsConstructionOverviewItem(const Edition& index);

}  // namespace editions

}  // namespace varnel::shared
