/*
 * Turns the comma-separated management list into rows of plain text, and reduces the numbered
 * boring file paths to one representative path for each group.
 */
#include "engine/kanri_list.h"

#include "platform/splitters.h"
#include "text_parts.h"

namespace varnel::engine {

std::optional<std::vector<KanriListRow>> ReadKanriList(const std::filesystem::path& file) {
  // Without a row no XML has a known edition, and no medium could be checked.
  auto table = platform::ReadRequiredTable(file);
  if (!table) return std::nullopt;
  std::vector<KanriListRow> rows;
  rows.reserve(table->lines.size());
  std::vector<std::string_view> f;
  std::vector<std::string> copies;
  for (const auto& line : table->lines) {
    platform::SplitCommaTextViews(line, f, copies);
    // Lines without fields give no row.
    if (f.empty()) continue;
    KanriListRow row;
    row.fieldCount = f.size();
    // A short line is accepted: missing fields become empty text, while fieldCount keeps the
    // number really present.
    auto at = [&](std::size_t i) { return i < f.size() ? std::string(f[i]) : std::string(); };
    row.kind = at(0);
    row.xmlPath = at(1);
    row.workFolder = at(2);
    row.dtdPath = at(3);
    row.dtdVersion = at(4);
    row.edition = at(5);
    row.companion = at(6);
    rows.push_back(std::move(row));
  }
  return rows;
}

// BORING\TEST\STA0012.XML, for example, becomes BORING\TEST\STB0000.XML. Paths without one of the
// marks come back unchanged.
std::string NormaliseKanriPath(const std::string& xmlPath) {
  if (Contains(xmlPath, "BED")) return "BORING\\DATA\\BED0000.XML";
  if (Contains(xmlPath, "STB") || Contains(xmlPath, "STA") || Contains(xmlPath, "STS")) {
    return "BORING\\TEST\\STB0000.XML";
  }
  return xmlPath;
}

}  // namespace varnel::engine
