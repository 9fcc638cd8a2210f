#pragma once
// The layer rule editions of drawings and survey drawings.
#include <span>
#include <string>
#include <string_view>

namespace varnel::shared {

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

namespace editions {

// Layer rules of a drawing (P2Z read, C-ORD layers, long names) and of a survey drawing (P2Z
// read), by layer rule edition; false for an edition not in the tables.
bool ReadsP2zDrawings(std::string_view layerCode);
bool HasLongDrawingNames(std::string_view layerCode);
bool ReadsP2zSurveyDrawings(std::string_view layerCode);

}  // namespace editions

}  // namespace varnel::shared
