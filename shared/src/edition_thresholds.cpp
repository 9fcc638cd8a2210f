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

}  // namespace

namespace editions {

bool IsOldLayout(std::string_view code) { return EditionBefore(code, kOldLayoutEnds); }
bool IsSupported(std::string_view code) { return EditionFrom(code, kFirstSupported); }
bool HasSoilTestLists(std::string_view boringCode) { return EditionFrom(boringCode, kSoilTestListsFrom); }
bool SurveyHasH2012Layout(std::string_view surveyCode) {
  return EditionFrom(surveyCode, kSurveyH2012LayoutFrom);
}
bool SurveyHasSgtnFolder(std::string_view surveyCode) { return EditionFrom(surveyCode, kSurveySgtnFrom); }
bool IsRegisterByKind(std::string_view code) { return EditionFrom(code, kRegisterByKindFrom); }
bool HasRegister(std::string_view code) { return EditionFrom(code, kRegisterFrom); }
bool IsCheckedBoringEdition(std::string_view code) {
  const EditionRow* row = FindEditionRow("BORING\\BORING.XML", code);
  return row != nullptr && row->ruleTable != nullptr;
}
bool HasCorvFolderFlags(std::string_view indexCode) {
  const bool index = IsRegistryEdition("INDEX_C.XML", indexCode) || IsRegistryEdition("INDEX_D.XML", indexCode);
  return index && EditionFrom(indexCode, kCorvFolderFlagsFrom);
}
bool HasZeroReportOriginals(std::string_view indexCode) {
  return IsCompanionEdition("D", "REPORT\\REPORT.XML", std::string(indexCode), kZeroOriginalsReport);
}
bool HasOpenReports(std::string_view code) { return EditionFrom(code, kOpenReportsFrom); }
bool HasOrderDrawingList(std::string_view indexCode) { return EditionFrom(indexCode, kOrderDrawingListFrom); }
bool IsReiwaEdition(std::string_view code) { return EditionFrom(code, kReiwaFrom); }
bool IsReiwaDrawingEdition(std::string_view code) { return EditionFrom(code, kReiwaDrawingFrom); }
bool HasMunicipalityBoxes(std::string_view indexCode) { return EditionFrom(indexCode, kMunicipalityBoxesFrom); }
bool HasCorvRules(std::string_view code) { return EditionFrom(code, kCorvRulesFrom); }
bool KeepsDesignOverviewItem(std::string_view indexCode) { return EditionBefore(indexCode, kDesignOverviewItemEnds); }
bool KeepsConstructionOverviewItem(std::string_view indexCode) {
  return EditionBefore(indexCode, kConstructionOverviewItemEnds);
}

}  // namespace editions

}  // namespace varnel::shared
