// The rules a layer name must meet.
#include <algorithm>

#include "engine/editions.h"
#include "engine/layer_rules.h"
#include "platform/cp932.h"
#include "platform/upper_case.h"
#include "shared/layer_editions.h"

namespace varnel::engine {
namespace {

// A stem row accepts the stem followed by exactly one more character: 0-9 or A-Z
// (1-9 or A-Z for the long-name editions, which refuse a trailing zero).
bool StemAccepts(const std::string& stem, const std::string& name, bool longNames) {
  // Stem "-BMK-SR" accepts "-BMK-SR1" in both schemes and "-BMK-SR0" only without long names.
  // "-BMK-SR" and "-BMK-SR12" fail on their length.
  const std::u32string upperStem = platform::Utf8ToUtf32(platform::AnsiUpperCase(stem));
  const std::u32string upperName = platform::Utf8ToUtf32(platform::AnsiUpperCase(name));
  if (upperName.size() != upperStem.size() + 1) return false;
  if (!std::equal(upperStem.begin(), upperStem.end(), upperName.begin())) return false;
  // The stem is compared without regard to case, but the last character is taken from the name as
  // written: "-bmk-sr1" passes, "-BMK-SRa" does not.
  const std::u32string original = platform::Utf8ToUtf32(name);
  const char32_t last = original.back();
  const bool digit = longNames ? (last >= U'1' && last <= U'9') : (last >= U'0' && last <= U'9');
  return digit || (last >= U'A' && last <= U'Z');
}

}  // namespace

std::string LayerFindingId(int code) {
  switch (code) {
    case 1: return std::string(ids::kLayerParty);
    case 2: return std::string(ids::kLayerName);
    case 3: return std::string(ids::kLayerWorkOrOthers);
    case 4: return std::string(ids::kLayerNotInPartialTable);
    default: return "LAYER/" + std::to_string(code);  // no finding of the catalogue: the run fails naming it
  }
}

// Looks at the first character only and ignores its case, so "c-BMK" passes. An empty name has no
// party letter.
bool HasResponsiblePartyLetter(const std::string& name) {
  if (name.empty()) return false;
  const char first = (name[0] >= 'a' && name[0] <= 'z') ? char(name[0] - 32) : name[0];
  return first == 'S' || first == 'D' || first == 'C' || first == 'M';
}

// Both values must match in the same row; a kind listed only under another kosyu does not count.
bool IsDrawingKindInTable(LayerRuleTables& tables, const std::string& edition, const std::string& kosyu,
                          const std::string& kind) {
  const auto& rows = tables.ZumenSyurui(edition);
  return std::any_of(rows.begin(), rows.end(),
                     [&](const TZumenSyuruiTable& r) { return r.wKousyu == kosyu && r.wZumenSyurui == kind; });
}

bool MatchLayerNameEx(LayerRuleTables& tables, const std::string& edition, const std::string& kosyu,
                      const std::string& kind, const std::string& rest) {
  const auto& rows = tables.Layers(edition);
  const std::string fiscalYear = EditionFiscalYear(edition);
  const bool longNames = shared::editions::HasLongDrawingNames(edition);

  const std::string name = JudgedLayerName(rest, longNames);
  for (const TLayerTable& row : rows) {
    // A row counts only for the same kosyu, the same kind and the fiscal year of the edition.
    if (row.wKousyu != kosyu || row.wZumenSyurui != kind || row.YoryoNendo != fiscalYear) continue;
    // Rows marked "T" hold a stem and leave one character open. All others need the exact name,
    // including its case.
    if (row.SpeFlg != "T" ? row.wLayerName == name : StemAccepts(row.wLayerName, name, longNames)) return true;
  }
  return false;
}

// Gives the part of a name that the tables judge. Both MatchLayerNameEx and the softening of
// refusals use it, so they look at the same text.
std::string JudgedLayerName(const std::string& rest, bool longNames) {
  // The long-name editions allow a fourth, free part after a third "-"; it is not judged.
  if (!longNames || std::count(rest.begin(), rest.end(), '-') != 3 || platform::Cp932Length(rest) > 255) return rest;
  // Moves to the third hyphen. In "-AAA-BBB-CCC" cut goes through 0, 4 and 8, and the result is
  // "-AAA-BBB".
  std::size_t cut = 0;
  for (int i = 0; i < 3; ++i) cut = rest.find('-', i == 0 ? 0 : cut + 1);
  return rest.substr(0, cut);
}

// Compares the complete name, first letter included, and the case must match.
bool IsSurveyLayerName(LayerRuleTables& tables, const std::string& edition, const std::string& name) {
  const auto& rows = tables.SurveyLayers(edition);
  return std::any_of(rows.begin(), rows.end(), [&](const TSvyLayerTable& r) { return r.wLayerName == name; });
}

}  // namespace varnel::engine
