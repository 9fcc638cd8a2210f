/*
 * Finds which layer rules apply to a drawing and what they allow. LayerEditionOf turns a file
 * edition and a guideline into a layer code, and the functions in editions look that code up in
 * the drawing or the survey table. Both tables are constant with static storage, so spans and row
 * pointers into them stay valid.
 */
#include "shared/layer_editions.h"

namespace varnel::shared {
namespace {

// Drawings have the H2005 file edition throughout; the guideline selects the layer rules.
constexpr LayerRuleEdition kDrawingLayers[] = {
    {"H2005", false, false, "H2005", "土木200805-01"},
    {"H2803", true, false, "H2005", "土木201603-01"},
    {"H2903", true, true, "H2005", "土木201703-01"},
    {"R0712", true, true, "H2005", "土木202512-01"},
};
// Survey drawings follow SURVEY.XML; R0603 and R0712 are file editions of their own.
constexpr LayerRuleEdition kSurveyLayers[] = {
    {"H2012", false, false, "H2012", "土木200812-01"}, {"H2803", true, false, "H2012", "土木201603-01"},
    {"H3003", true, false, "H2012", "土木201803-01"},  {"R0303", true, false, "R0303", "土木202003-01"},
    {"R0603", true, false, nullptr, nullptr},          {"R0712", true, false, nullptr, nullptr},
};

const LayerRuleEdition* FindLayerEdition(std::span<const LayerRuleEdition> table, std::string_view code) {
  for (const auto& row : table) {
    if (row.edition == code) return &row;
  }
  return nullptr;
}

}  // namespace

std::span<const LayerRuleEdition> DrawingLayerEditions() { return kDrawingLayers; }
std::span<const LayerRuleEdition> SurveyLayerEditions() { return kSurveyLayers; }

std::string LayerEditionOf(std::span<const LayerRuleEdition> table, const std::string& fileEdition,
                           std::string_view guideline) {
  for (const auto& row : table) {
    // The null test has to come first, since comparing a null refines as text is undefined. With
    // the drawing table, "H2005" and "土木201603-01" give "H2803".
    if (row.refines != nullptr && row.refines == fileEdition && row.guideline == guideline) return row.edition;
  }
  // Without a matching row the file edition is itself the layer code, as for survey "R0603".
  return fileEdition;
}

bool IsRefinedByGuideline(std::span<const LayerRuleEdition> table, std::string_view fileEdition) {
  for (const auto& row : table) {
    // True for survey "H2012", but false for "R0603", whose refines is null.
    if (row.refines != nullptr && row.refines == fileEdition) return true;
  }
  return false;
}

namespace editions {

bool ReadsP2zDrawings(std::string_view layerCode) {
  const LayerRuleEdition* row = FindLayerEdition(kDrawingLayers, layerCode);
  // A code without a row counts as false, not as an error.
  return row != nullptr && row->readsP2z;
}
bool HasLongDrawingNames(std::string_view layerCode) {
  const LayerRuleEdition* row = FindLayerEdition(kDrawingLayers, layerCode);
  return row != nullptr && row->longNames;
}
bool ReadsP2zSurveyDrawings(std::string_view layerCode) {
  const LayerRuleEdition* row = FindLayerEdition(kSurveyLayers, layerCode);
  // The tables are not interchangeable: "H3003" has a row only in this one.
  return row != nullptr && row->readsP2z;
}

}  // namespace editions

}  // namespace varnel::shared
