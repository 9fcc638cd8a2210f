/*
 * Answers yes-or-no questions about what an edition has, in two ways. Most predicates compare the
 * edition with a fixed threshold through Before or From, so they give an answer even for an
 * edition the registry has no row for. The other three look up registry rows and read a rule table
 * name or a feature flag, so there the loaded tables decide and a missing row counts as no.
 */
#include "shared/edition_thresholds.h"

#include <string>

#include "shared/edition.h"
#include "shared/edition_registry.h"

namespace varnel::shared {
namespace {

// The thresholds, by the first edition that has the feature.
constexpr std::string_view kOldLayoutEnds = "H2005";
constexpr std::string_view kFirstSupported = "H1606";
constexpr std::string_view kSoilTestListsFrom = "H2012";
// Equal to the soil test threshold but kept apart, so moving one leaves the other predicate as it
// is.
constexpr std::string_view kSurveyH2012LayoutFrom = "H2012";
constexpr std::string_view kSurveySgtnFrom = "R0303";
constexpr std::string_view kRegisterByKindFrom = "R0203";
constexpr std::string_view kRegisterFrom = "H2209";
constexpr std::string_view kOpenReportsFrom = "R0403";
constexpr std::string_view kOrderDrawingListFrom = "H2209";
constexpr std::string_view kReiwaFrom = "R0203";
constexpr std::string_view kReiwaDrawingFrom = "R0712";
constexpr std::string_view kMunicipalityBoxesFrom = "R0203";
constexpr std::string_view kCorvRulesFrom = "R0303";
// For this and the next value the named edition is the first one without the item: R0503 itself
// already gives false.
constexpr std::string_view kDesignOverviewItemEnds = "R0503";
constexpr std::string_view kConstructionOverviewItemEnds = "R0403";

// Strictly earlier, so the threshold edition is not before itself. From is the exact negation:
// with R0303 as threshold, R0303 gives false here and true there.
bool Before(const Edition& edition, std::string_view threshold) { return edition < Edition::Parse(threshold); }
bool From(const Edition& edition, std::string_view threshold) { return !Before(edition, threshold); }

}  // namespace

namespace editions {

bool IsOldLayout(const Edition& edition) { return Before(edition, kOldLayoutEnds); }
bool IsSupported(const Edition& edition) { return From(edition, kFirstSupported); }
bool HasSoilTestLists(const Edition& boring) { return From(boring, kSoilTestListsFrom); }
bool SurveyHasH2012Layout(const Edition& survey) { return From(survey, kSurveyH2012LayoutFrom); }
bool SurveyHasSgtnFolder(const Edition& survey) { return From(survey, kSurveySgtnFrom); }
bool IsRegisterByKind(const Edition& edition) { return From(edition, kRegisterByKindFrom); }
bool HasRegister(const Edition& edition) { return From(edition, kRegisterFrom); }
// Needs both a BORING row for this code and a rule table named in it; a row with an empty table
// name is not enough.
bool IsCheckedBoringEdition(const Edition& edition) {
  const EditionRow* row = FindEditionRow("BORING\\BORING.XML", edition.Code());
  return row != nullptr && !row->ruleTable.empty();
}
// One flagged row is enough: a C row that is absent or lacks the flag still leaves D to be tried.
bool HasCorvFolderFlags(const Edition& index) {
  for (const char* kind : {"C", "D"}) {
    const EditionRow* row = Editions().FindIndex(kind, index.Code());
    if (row != nullptr && row->Flag(Feature::CorvFlags)) return true;
  }
  return false;
}
// The flag sits on the report edition, not on the index, so the D row's companion REPORT editions
// are followed to their own rows. The first flagged one settles it, and companions without a row
// are passed over.
bool HasZeroReportOriginals(const Edition& index) {
  const EditionRow* row = Editions().FindIndex("D", index.Code());
  if (row == nullptr) return false;
  for (const std::string& report : row->Companions("REPORT\\REPORT.XML")) {
    const EditionRow* reportRow = FindEditionRow("REPORT\\REPORT.XML", report);
    if (reportRow != nullptr && reportRow->Flag(Feature::ZeroOriginals)) return true;
  }
  return false;
}
bool HasOpenReports(const Edition& edition) { return From(edition, kOpenReportsFrom); }
bool HasOrderDrawingList(const Edition& index) { return From(index, kOrderDrawingListFrom); }
bool IsReiwaEdition(const Edition& edition) { return From(edition, kReiwaFrom); }
bool IsReiwaDrawingEdition(const Edition& edition) { return From(edition, kReiwaDrawingFrom); }
bool HasMunicipalityBoxes(const Edition& index) { return From(index, kMunicipalityBoxesFrom); }
bool HasCorvRules(const Edition& edition) { return From(edition, kCorvRulesFrom); }
bool KeepsDesignOverviewItem(const Edition& index) { return Before(index, kDesignOverviewItemEnds); }
bool KeepsConstructionOverviewItem(const Edition& index) { return Before(index, kConstructionOverviewItemEnds); }

}  // namespace editions

}  // namespace varnel::shared
