// The layer checks of one drawing.
#include <algorithm>

#include "engine/layer_rules.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/upper_case.h"
#include "shared/layer_editions.h"
#include "shared/partial_lists.h"
#include "text_parts.h"

namespace varnel::engine {
namespace {

// Names as UTF-8 text, whatever the file system's narrow code page.
std::string Extension(const std::filesystem::path& path) {
  // Upper-cased so that ".p21" and ".P21" are treated alike. The dot is part of the result.
  return platform::AsciiUpperCase(platform::ToWindowsPath(path.extension()));
}

std::string FileName(const std::filesystem::path& path) { return platform::ToWindowsPath(path.filename()); }

// Characters from..from+count-1 (1-based) of text.
std::string Characters(const std::string& text, std::size_t from, std::size_t count) {
  // Positions count characters, not bytes, so a multi-byte character is not cut in two. From
  // position 3, two characters of "D0PL001Z.P21" are "PL". A text that ends before the start
  // position gives an empty result.
  const std::u32string chars = platform::Utf8ToUtf32(text);
  if (chars.size() < from) return {};
  return platform::Utf32ToUtf8(std::u32string_view(chars).substr(from - 1, count));
}

// Leaves the hyphen in place: "C-BMK" becomes "-BMK", the form in which the layer rules receive a
// name.
std::string WithoutFirstCharacter(const std::string& text) {
  const std::u32string chars = platform::Utf8ToUtf32(text);
  return chars.empty() ? std::string() : platform::Utf32ToUtf8(std::u32string_view(chars).substr(1));
}

// An Error status becomes an exception, so a drawing that failed to load in this way is not taken
// for one without layers. The flag only chooses the loader.
std::vector<TLayNames> ReadNames(LayerCheckContext& context, const std::filesystem::path& drawing, bool beforeH2005) {
  const LayerLoadResult loaded = beforeH2005
                                     ? LoadLayerNames(context.lister, drawing, context.addFileStrcFinding)
                                     : LoadDrawingLayerNames(context.lister, drawing, context.addFileStrcFinding);
  if (loaded.status == LayerLoadStatus::Error) throw LayerCheckError(loaded.message);
  return loaded.names;  // empty after a lister failure, whose message is already given
}

// Added layers of the XML: accepted, else code 2 (a layer with code 1 keeps it when keepCode1).
void ApplyAddedLayers(const std::vector<TLayerJyoho>& added, const std::string& fileName,
                      std::vector<TLayNames>& names, bool keepCode1) {
  for (TLayNames& layer : names) {
    // A layer accepted by an earlier rule is not looked at again. For the others both the
    // drawing's name and the layer's name must match, so an addition made for another drawing does
    // not help.
    if (layer.ErrFlg) continue;
    const bool isAdded = std::any_of(added.begin(), added.end(), [&](const TLayerJyoho& a) {
      return a.ZuName == fileName && a.LayName == layer.LayName;
    });
    if (isAdded) layer.ErrFlg = true;
    else if (!(keepCode1 && layer.ErrCode == 1)) layer.ErrCode = 2;
  }
}

// A layer refused only because a shipped partial table lacks it may be a layer of the
// published table: code 2 becomes the notice 4. A name that has not the shape of a layer
// name where the tables judge it (no responsible-party letter, a blank, a lower-case
// part) is no standard layer whatever the table holds.
void SoftenPartialRefusals(std::vector<TLayNames>& names, const std::string& table, bool longNames) {
  for (TLayNames& layer : names) {
    if (layer.ErrFlg || layer.ErrCode != 2 || !HasResponsiblePartyLetter(layer.LayName)) continue;
    // Cutting off one byte is sound here, because the party letter test above has shown that the
    // first character is a plain ASCII letter.
    const std::string judged =
        layer.LayName.substr(0, 1) + JudgedLayerName(WithoutFirstCharacter(layer.LayName), longNames);
    if (shared::MayBeInPublishedList(table, judged)) layer.ErrCode = 4;
  }
}

// ErrFlg alone decides whether a layer is reported. An accepted layer may still carry an old code,
// which then has no effect.
void AppendNotAccepted(int mediaNo, const std::string& fileName, const std::vector<TLayNames>& names,
                       std::vector<TLayerResultTable>& results) {
  for (const TLayNames& layer : names)
    if (!layer.ErrFlg) results.push_back(TLayerResultTable{mediaNo, fileName, layer.LayName, layer.ErrCode});
}

}  // namespace

// Returns false when the drawing's entry switches the layer check off with "F"; the names are then
// unjudged and must not be reported. The steps below depend on their order, since each one works
// on what the earlier ones left refused.
bool ApplyDrawingLayerRules(LayerCheckContext& context, const std::string& xmlPath, const std::string& fileName,
                            const std::string& edition, std::vector<TLayNames>& names) {
  const bool longNames = shared::editions::HasLongDrawingNames(edition);
  // The kind sits at characters 6 and 7 of a long name and at 3 and 4 otherwise. "S0123PL001.P21"
  // and "D0PL001Z.P21" both give "PL" under their own scheme.
  const std::string kind = longNames ? Characters(fileName, 6, 2) : Characters(fileName, 3, 2);

  std::string kosyu, layCheck;
  // A drawing without an entry keeps both values empty. It is still checked, but as a drawing with
  // an empty kosyu.
  const auto entry = std::find_if(context.zumenGaiyo.begin(), context.zumenGaiyo.end(),
                                  [&](const TZumenGaiyo& z) { return z.ZuName == fileName; });
  if (entry != context.zumenGaiyo.end()) {
    kosyu = entry->Kosyu;
    layCheck = entry->LayCheck;
  }
  if (layCheck == "F") return false;

  const bool kindListed = IsDrawingKindInTable(context.tables, edition, kosyu, kind);
  if (kindListed) {
    const bool ordinance = xmlPath == "DRAWINGS\\DRAWINGS.XML" && shared::editions::ReadsP2zDrawings(edition);
    for (TLayNames& layer : names) {
      if (layer.ErrFlg) continue;
      const std::string& name = layer.LayName;
      // This comes before the table rules, so such layers need no table row. "C-ORD--" alone has 7
      // characters and is not accepted here; at least one more must follow, as in "C-ORD--A".
      if (ordinance && (name == "C-ORD" || (name.starts_with("C-ORD--") && name.size() > 7))) {
        layer.ErrFlg = true;
        continue;
      }
      if (!HasResponsiblePartyLetter(name)) {
        layer.ErrCode = 1;
        continue;
      }
      if (MatchLayerNameEx(context.tables, edition, kosyu, kind, WithoutFirstCharacter(name))) layer.ErrFlg = true;
      else layer.ErrCode = 2;
    }
  }
  // If the kind is not in the table, no layer has been judged up to here. This call then gives
  // code 2 to each one the XML does not list as added.
  ApplyAddedLayers(context.layerJyoho, fileName, names, /*keepCode1=*/true);

  for (TLayNames& layer : names) {
    if (layer.ErrFlg || layer.ErrCode != 2) continue;
    const std::string rest = WithoutFirstCharacter(layer.LayName);
    // Must follow the added layers, which would turn code 3 back into 2, and precede the
    // softening, which would otherwise see these layers as code 2.
    if (rest == "-WORK" || rest == "-OTRS") layer.ErrCode = 3;
  }
  // The table that caused the refusal counts: the layer table if the kind was found, otherwise the
  // table of drawing kinds.
  const bool partial =
      kindListed ? context.tables.LayersPartial(edition) : context.tables.ZumenSyuruiPartial(edition);
  if (partial) SoftenPartialRefusals(names, "レイヤ" + edition, longNames);
  return true;
}

// A .P21 file is checked in any edition, a .P2Z file only where the edition reads them. Other
// files leave results untouched.
void CheckDrawingLayers(LayerCheckContext& context, const std::string& xmlPath,
                        const std::filesystem::path& drawingPath, int mediaNo, const std::string& edition,
                        std::vector<TLayerResultTable>& results) {
  const std::string extension = Extension(drawingPath);
  if (extension != ".P21" && !(extension == ".P2Z" && shared::editions::ReadsP2zDrawings(edition))) return;
  std::vector<TLayNames> names = ReadNames(context, drawingPath, false);
  const std::string fileName = FileName(drawingPath);
  if (!ApplyDrawingLayerRules(context, xmlPath, fileName, edition, names)) return;
  AppendNotAccepted(mediaNo, fileName, names, results);
}

void CheckSurveyDrawingLayers(LayerCheckContext& context, const std::filesystem::path& drawingPath, int mediaNo,
                              const std::string& edition, std::vector<TLayerResultTable>& results) {
  const std::string extension = Extension(drawingPath);
  if (extension != ".P21" && !(extension == ".P2Z" && shared::editions::ReadsP2zSurveyDrawings(edition))) return;
  std::vector<TLayNames> names = ReadNames(context, drawingPath, false);
  for (TLayNames& layer : names) {
    // Survey names are compared whole and without a party letter test, so code 1 does not arise
    // here and every refusal starts as code 2.
    if (IsSurveyLayerName(context.tables, edition, layer.LayName)) layer.ErrFlg = true;
    else layer.ErrCode = 2;
  }
  const std::string fileName = FileName(drawingPath);
  ApplyAddedLayers(context.layerJyoho, fileName, names, /*keepCode1=*/false);
  if (context.tables.SurveyLayersPartial(edition)) SoftenPartialRefusals(names, "測量レイヤ" + edition, false);
  AppendNotAccepted(mediaNo, fileName, names, results);
}

// Judges nothing: each layer is recorded with code 0, which ShowLayerResults passes over when it
// fills the grid.
void CheckP21LayersBeforeH2005(LayerCheckContext& context, const std::filesystem::path& drawingPath, int mediaNo,
                               std::vector<TLayerResultTable>& results) {
  if (Extension(drawingPath) != ".P21") return;
  const std::string fileName = FileName(drawingPath);
  for (const TLayNames& layer : ReadNames(context, drawingPath, true))
    results.push_back(TLayerResultTable{mediaNo, fileName, layer.LayName, 0});
}

// Reorders the caller's results by medium. The stable sort keeps the order in which layers were
// found within one medium.
void ShowLayerResults(Engine& engine, std::vector<TLayerResultTable>& results, GridModel& grid) {
  std::stable_sort(results.begin(), results.end(),
                   [](const TLayerResultTable& a, const TLayerResultTable& b) { return a.wMediaNo < b.wMediaNo; });
  // Row 0 is left alone. Row 1 is emptied so that a run without findings shows one blank row and
  // nothing from before.
  grid.SetRowCount(2);
  for (std::size_t col = 0; col < 4; ++col) grid.SetCell(1, col, {});
  grid.SetId(1, {});
  for (const TLayerResultTable& row : results) {
    if (row.ErrCode == 0) continue;
    std::size_t last = grid.RowCount() - 1;
    // The blank row 1 is used first. For the second finding last is 1 and its cell is filled, so
    // last becomes 2 and the grid grows to 3 rows.
    if (!grid.Cell(last, 0).empty()) grid.SetRowCount(++last + 1);
    grid.SetCell(last, 0, std::to_string(row.wMediaNo));
    grid.SetCell(last, 1, row.wFName);
    grid.SetCell(last, 2, row.wLayerName);
    std::string id = LayerFindingId(row.ErrCode);
    std::optional<std::string> text = FindingMessage(engine, {id, {}});
    if (!text) return;
    grid.SetCell(last, 3, std::move(*text));
    grid.SetId(last, std::move(id));
  }
}

}  // namespace varnel::engine
