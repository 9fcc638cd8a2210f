/*
 * Answers whether a drawing kind is listed for a work type, from one CSV table per edition. Both
 * queries go through Load, which reads a table on first use and keeps it in tables_ for later
 * calls, so either query may touch the disk and throw.
 */
#include <algorithm>
#include <stdexcept>

#include "drawing_photo/drawing_rules.h"
#include "platform/splitters.h"
#include "runtime/rule_table.h"

namespace varnel::drawing_photo {

// Both columns must match exactly; a kind listed under another kosyu does not count.
bool DrawingKindTables::IsStandard(const std::string& edition, std::string_view kosyu, std::string_view kind) {
  const auto& rows = Load(edition).rows;
  return std::any_of(rows.begin(), rows.end(), [&](const TZumenSyuruiTable& row) {
    return row.wKousyu == kosyu && row.wZumenSyurui == kind;
  });
}

bool DrawingKindTables::IsPartial(const std::string& edition) { return Load(edition).partial; }

const DrawingKindTables::Table& DrawingKindTables::Load(const std::string& edition) {
  const auto known = tables_.find(edition);
  if (known != tables_.end()) return known->second;
  Table& loaded = tables_[edition];
  // The edition text goes into the file name unchanged, so "H2005" reads 図面種類H2005.csv.
  const std::string fileName = "図面種類" + edition + ".csv";
  const auto table = platform::ReadRequiredTable(folder_ / fileName);
  if (!table) {
    // Without it every valid drawing name would fail its rule: the call ends as failed.
    const std::string text = fileName + "が有りません。図面種類のチェックができません。";
    runtime::ShowTableFailure(text);
    throw std::runtime_error(text);
  }
  loaded.partial = table->partial;
  for (const std::string& line : table->lines) {
    const auto items = platform::SplitCommaText(line);
    if (items.empty()) continue;
    // Columns after the second are ignored. A line with one item gets an empty kind, so it can
    // match only an empty kind.
    loaded.rows.push_back({items[0], items.size() > 1 ? items[1] : std::string()});
  }
  return loaded;
}

}  // namespace varnel::drawing_photo
