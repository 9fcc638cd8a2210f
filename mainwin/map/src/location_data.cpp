/*
 * Parses the management file and walks its element tree once in document order, sorting texts into
 * LocationData by element name. Collector does the walk: Collect visits the nodes, Take picks the
 * target field, and AddAddressCode groups address codes and looks up their boxes. The order
 * matters, because a facility's values go to the group opened last. A failure stops the walk and
 * discards what was collected.
 */
#include "mainwin/map/location_data.h"

#include <libxml/tree.h>

#include <array>
#include <utility>

#include "platform/xml.h"
#include "runtime/index_validators.h"

namespace varnel::mainwin::map {

namespace {

std::string_view Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// libxml2 hands over an allocated copy, which must be freed here; a null result becomes an empty
// string.
std::string Content(const xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string value = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return value;
}

// Looks at direct children alone. The line breaks of an indented group count as text too, which
// does no harm because Take ignores names it does not know.
bool HasText(const xmlNode* element) {
  for (const xmlNode* c = element->children; c; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) return true;
  }
  return false;
}

constexpr std::array<std::pair<std::string_view, std::string TFacilty::*>, 8> kFacilityFields{{
    {"施設コード", &TFacilty::Code},
    {"施設名称", &TFacilty::Name},
    {"測地系", &TFacilty::Sokutikei},
    {"施設情報緯度", &TFacilty::Ido},
    {"施設情報経度", &TFacilty::Keido},
    {"施設情報平面直角座標系番号", &TFacilty::KeiNo},
    {"施設情報平面直角座標X座標", &TFacilty::XZahyo},
    {"施設情報平面直角座標Y座標", &TFacilty::YZahyo},
}};

constexpr std::array<std::pair<std::string_view, std::string LocationData::*>, 5> kJobFields{{
    {"西側境界座標経度", &LocationData::LocWest},
    {"東側境界座標経度", &LocationData::LocEast},
    {"北側境界座標緯度", &LocationData::LocNorth},
    {"南側境界座標緯度", &LocationData::LocSouth},
    {"適用要領基準", &LocationData::LocStandard},
}};

class Collector {
 public:
  Collector(std::string_view kind, const std::filesystem::path& table, LocationData& data)
      : titleElement_(kind == "D" ? "業務名称" : "工事名称"), tablePath_(table), data_(data) {}

  // Siblings are handled by the loop and children by recursion; a null node, as below a leaf, ends
  // in true.
  bool Collect(const xmlNode* node) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string_view name = Name(node);
      // Opened before the children are visited, so that their values find this entry at the back
      // of the table.
      if (name == "施設情報") data_.FaciltyTbl.emplace_back();
      if (HasText(node) && !Take(name, Content(node))) return false;
      if (!Collect(node->children)) return false;
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  // An element that occurs twice keeps its last value, except address codes, which accumulate.
  // Unknown names are skipped and count as success; false comes from AddAddressCode alone.
  bool Take(std::string_view name, std::string value) {
    for (const auto& [element, field] : kFacilityFields) {
      if (name == element) {
        // A value before the first facility group has no entry to go to.
        if (!data_.FaciltyTbl.empty()) data_.FaciltyTbl.back().*field = std::move(value);
        return true;
      }
    }
    for (const auto& [element, field] : kJobFields) {
      if (name == element) {
        data_.*field = std::move(value);
        return true;
      }
    }
    if (name == titleElement_) {
      data_.LocTitle = std::move(value);
      return true;
    }
    if (name == "住所コード") return AddAddressCode(std::move(value));
    return true;
  }

  // Codes 13101001 and 13101002 share the key 13101 and become one entry with the Code "13101001
  // 13101002"; 13102001 then opens a second. The key of a joined Code is still that of its first
  // value, so later codes keep matching.
  bool AddAddressCode(std::string value) {
    const std::string_view prefix = runtime::MunicipalityKey(value);
    for (TAddressCode& entry : data_.AddressCodeTbl) {
      if (runtime::MunicipalityKey(entry.Code) == prefix) {
        entry.Code += " " + value;
        return true;
      }
    }
    TAddressCode entry;
    entry.Code = value;
    // Loaded at the first new municipality and kept for the following ones, so a management file
    // without address codes works without the table.
    if (!table_) {
      table_ = runtime::ReadMunicipalityTable(tablePath_);
      if (!table_) {
        error_ = "都道府県市区町村境界.CSVを読み込めませんでした。";
        return false;
      }
    }
    // A row without the map's four columns gives no box: that municipality is not drawn.
    const runtime::MunicipalityRecord* row = runtime::FindMunicipality(*table_, value);
    if (row && row->fieldCount >= 10) {
      entry.sw1 = row->west, entry.se1 = row->east, entry.sn1 = row->north, entry.ss1 = row->south;
      entry.sw2 = row->mapWest, entry.se2 = row->mapEast, entry.sn2 = row->mapNorth, entry.ss2 = row->mapSouth;
    }
    data_.AddressCodeTbl.push_back(std::move(entry));
    return true;
  }

  std::string_view titleElement_;
  // This and data_ are references to the caller's objects, which must outlive the collector.
  const std::filesystem::path& tablePath_;
  LocationData& data_;
  std::optional<runtime::MunicipalityTable> table_;
  std::string error_;
};

}  // namespace

std::optional<LocationData> ReadLocationData(const std::filesystem::path& managementFile, std::string_view checkKind,
                                             const std::filesystem::path& municipalityTable, std::string* error) {
  platform::XmlParseOptions options;
  options.loadDtd = false;
  // Only well-formedness is required, so a file that breaks its DTD can still be shown.
  options.validate = false;
  const platform::XmlParseResult parsed = platform::ParseXmlFile(managementFile, options);
  if (!parsed.wellFormed || !parsed.document) {
    if (error) {
      *error = "管理ファイル（INDEX_" + std::string(checkKind) + ".XML）を読み込めませんでした。";
      if (!parsed.errorText.empty()) *error += "\n" + parsed.errorText;
    }
    return std::nullopt;
  }
  LocationData data;
  Collector collector(checkKind, municipalityTable, data);
  // The nodes belong to parsed, which must live through the walk; the collected strings are copies
  // and do not depend on it.
  if (!collector.Collect(xmlDocGetRootElement(parsed.document.get()))) {
    if (error) *error = collector.error();
    return std::nullopt;
  }
  return data;
}

}  // namespace varnel::mainwin::map
