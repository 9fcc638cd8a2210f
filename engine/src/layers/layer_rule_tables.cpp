// The layer rule tables, read once per (table, edition).
#include "engine/layer_rules.h"

#include "engine/required_table.h"

#include "platform/splitters.h"

namespace varnel::engine {
namespace {

// Reads "<stem><edition>.csv" into the cache entry for edition; Make builds a row from
// the fields of one line, which has at least `columns` of them. A table with the
// partial-list mark is noted in partial.
template <typename Row, typename Make>
const std::vector<Row>& Load(std::map<std::string, std::vector<Row>>& cache, std::set<std::string>& partial,
                             const std::filesystem::path& folder, const std::string& stem, const std::string& edition,
                             std::size_t columns, Make make) {
  if (auto it = cache.find(edition); it != cache.end()) return it->second;
  const std::string fileName = stem + edition + ".csv";
  // UTF-8 file names on this system; the tables are named in Japanese.
  const auto table = platform::ReadTableFile(folder / std::filesystem::path(std::u8string(
                                                          fileName.begin(), fileName.end())));
  const std::string shown = "CheckFile\\" + fileName;
  if (!table) throw RequiredTableError(shown + "が読めません。");
  if (table->partial) partial.insert(stem + edition);
  std::vector<Row> rows;
  for (const std::string& line : table->lines) {
    const std::vector<std::string> fields = platform::SplitCommaText(line);
    if (fields.size() < columns) {
      // What was read so far stays in use for the rest of the run.
      if (!rows.empty()) cache.emplace(edition, std::move(rows));
      throw RequiredTableError(shown + "の形式が正しくありません。");
    }
    rows.push_back(make(fields));
  }
  // A table without rows would refuse every drawing kind and layer.
  if (rows.empty()) throw RequiredTableError(shown + "に行がありません。");
  return cache.emplace(edition, std::move(rows)).first->second;
}

}  // namespace

const std::vector<TZumenSyuruiTable>& LayerRuleTables::ZumenSyurui(const std::string& edition) {
  return Load(zumenSyurui_, partial_, folder_, "図面種類", edition, 2, [](const std::vector<std::string>& f) {
    return TZumenSyuruiTable{f[0], f[1]};
  });
}

const std::vector<TLayerTable>& LayerRuleTables::Layers(const std::string& edition) {
  return Load(layers_, partial_, folder_, "レイヤ", edition, 5, [](const std::vector<std::string>& f) {
    return TLayerTable{f[0], f[1], f[2], f[3], f[4]};
  });
}

const std::vector<TSvyLayerTable>& LayerRuleTables::SurveyLayers(const std::string& edition) {
  return Load(surveyLayers_, partial_, folder_, "測量レイヤ", edition, 2, [](const std::vector<std::string>& f) {
    return TSvyLayerTable{f[0], f[1]};
  });
}

bool LayerRuleTables::ZumenSyuruiPartial(const std::string& edition) {
  ZumenSyurui(edition);
  return partial_.contains("図面種類" + edition);
}

bool LayerRuleTables::LayersPartial(const std::string& edition) {
  Layers(edition);
  return partial_.contains("レイヤ" + edition);
}

bool LayerRuleTables::SurveyLayersPartial(const std::string& edition) {
  SurveyLayers(edition);
  return partial_.contains("測量レイヤ" + edition);
}

void LayerRuleTables::Clear() {
  zumenSyurui_.clear();
  layers_.clear();
  surveyLayers_.clear();
  partial_.clear();
}

}  // namespace varnel::engine
