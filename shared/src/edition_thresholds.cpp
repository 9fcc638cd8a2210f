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
constexpr std::string_view kDesignOverviewItemEnds = "R0503";
constexpr std::string_view kConstructionOverviewItemEnds = "R0403";
constexpr std::string_view kCorvFolderFlagsFrom = "R0503";
constexpr const char* kZeroOriginalsReport = "R0603";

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
bool IsCheckedBoringEdition(const Edition& edition) {
  const EditionRow* row = FindEditionRow("BORING\\BORING.XML", edition.Code());
  return row != nullptr && row->ruleTable != nullptr;
}
bool HasCorvFolderFlags(const Edition& index) {
  const bool listed = IsRegistryEdition("INDEX_C.XML", index.Code()) || IsRegistryEdition("INDEX_D.XML", index.Code());
  return listed && From(index, kCorvFolderFlagsFrom);
}
bool HasZeroReportOriginals(const Edition& index) {
  return IsCompanionEdition("D", "REPORT\\REPORT.XML", index.Code(), kZeroOriginalsReport);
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
