/*
 * Loads the municipality table and finds the row for an address code. A file becomes lines, lines
 * become records, and the look-up compares their code with the first five characters of the
 * address code.
 */
#include "platform/splitters.h"
#include "runtime/index_validators.h"

namespace varnel::runtime {

std::string_view MunicipalityKey(std::string_view addressCode) {
  std::size_t i = 0;
  for (int count = 0; i < addressCode.size() && count < 5; ++count) {
    // Steps over one lead byte; the loop below takes its UTF-8 continuation bytes, so five
    // characters are counted and none is cut in half.
    ++i;
    while (i < addressCode.size() && (static_cast<unsigned char>(addressCode[i]) & 0xC0) == 0x80) ++i;
  }
  return addressCode.substr(0, i);
}

MunicipalityTable ParseMunicipalityTable(const std::vector<std::string>& dataLines) {
  MunicipalityTable table;
  for (const auto& line : dataLines) {
    const auto items = platform::SplitCommaText(line);
    // A row without a code could never be told apart by the look-up.
    if (items.empty() || items[0].empty()) continue;
    // A short row keeps its missing edges empty; the box test then passes it.
    auto item = [&](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
    table.push_back({item(0), item(1), item(2), item(3), item(4), item(5), item(6), item(7), item(8), item(9),
                     items.size()});
  }
  return table;
}

std::optional<MunicipalityTable> ReadMunicipalityTable(const std::filesystem::path& file) {
  const auto text = platform::ReadTableFile(file);
  if (!text) return std::nullopt;
  return ParseMunicipalityTable(text->lines);
}

const MunicipalityRecord* FindMunicipality(const MunicipalityTable& table, std::string_view addressCode) {
  const std::string_view key = MunicipalityKey(addressCode);
  for (const auto& row : table) {
    // The first row wins when a code occurs twice. The pointer is valid only while the table lives
    // unchanged.
    if (row.code == key) return &row;
  }
  return nullptr;
}

}  // namespace varnel::runtime
