/*
 * Turns the location data, borings and symbols into the nine texts of the page's addArea call.
 * BuildMapData tests the job's area once and passes the result to three list builders for borings,
 * facilities and municipalities. Each builder skips entries it cannot place, marks the others
 * inside or outside and joins them with Item and Append. The municipality list also decides the
 * boundary symbol, so it is built before the result is put together.
 */
#include "mainwin/map/map_data.h"

#include <stdexcept>
#include <utility>

#include "runtime/char_kinds.h"
#include "runtime/coordinates.h"
#include "runtime/plane_rect.h"
#include "runtime/value_rules.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"

namespace varnel::mainwin::map {

namespace {

// Codes are compared as whole texts, so "101" does not find "0101".
constexpr std::pair<std::string_view, std::string_view> kFacilityKinds[] = {
    {"0101", "橋梁"},       {"0102", "横断歩道橋"},   {"0103", "トンネル"},
    {"0104", "シェッド"},   {"0105", "大型カルバート"}, {"0106", "門型標識等"},
    {"0199", "その他（道路分野）"},
    {"0201", "ダム"},       {"0202", "砂防"},         {"0203", "災害復旧"},
    {"0204", "堤防"},       {"0205", "水門"},         {"0206", "河川"},
    {"0207", "樋門・樋管"}, {"0208", "河川構造物"},   {"0299", "その他（河川分野）"},
    {"0501", "直轄砂防施設"}, {"0599", "その他（砂防）"},
    {"0601", "都市公園"},   {"0699", "その他（公園）"},
    {"9999", "その他（道路・河川・砂防・公園分野以外の施設）"},
};

constexpr std::string_view kInside = "1", kOutside = "0";

struct JobArea {
  std::string west, east, north, south;  // "99999999" for an edge that is not a number
  bool testable = false;
};

// One edge per direction is enough: west and north alone make the area testable, west and east
// alone do not. The replaced edges serve the comparison; the page still gets the original texts.
JobArea TestArea(const LocationData& location) {
  const auto forTest = [](const std::string& edge) {
    return runtime::IsInteger(edge) ? edge : std::string(runtime::kNotGiven);
  };
  JobArea area{forTest(location.LocWest), forTest(location.LocEast), forTest(location.LocNorth),
               forTest(location.LocSouth)};
  area.testable = (runtime::IsBoundaryValueSet(location.LocWest) || runtime::IsBoundaryValueSet(location.LocEast)) &&
                  (runtime::IsBoundaryValueSet(location.LocNorth) || runtime::IsBoundaryValueSet(location.LocSouth));
  return area;
}

bool IsNumber(const std::string& text) {
  double value = 0;
  return runtime::ParseReal(text, &value);
}

// Empty fields keep their place, since the page reads by position: "a,b", "" and "c" give
// "a%2Cb,,c". The escape runs per field, before the separating commas are added.
template <class... Fields>
std::string Item(const Fields&... fields) {
  std::string item;
  bool first = true;
  ((item += (first ? "" : ","), item += EscapeMapField(fields), first = false), ...);
  return item;
}

// Relies on a non-empty list once an item is in it. That holds because the items have several
// fields and so contain at least their commas.
void Append(std::string& list, std::string_view separator, const std::string& item) {
  if (!list.empty()) list += separator;
  list += item;
}

std::string BoringList(const std::vector<shared::BedFileRecord>& borings, const JobArea& area, const MapSymbols& symbols) {
  std::string list;
  for (const shared::BedFileRecord& b : borings) {
    if (b.data.empty() || b.keidoH.empty() || b.idoH.empty()) continue;
    // Checked even when the area is not testable, so that text that is no number does not reach
    // the page.
    if (!IsNumber(b.keidoH) || !IsNumber(b.keidoM) || !IsNumber(b.keidoS) || !IsNumber(b.idoH) ||
        !IsNumber(b.idoM) || !IsNumber(b.idoS))
      continue;
    bool inside = true;
    if (area.testable) {
      try {
        const std::string lon = runtime::DmsPartsToDegrees(b.keidoH, b.keidoM, b.keidoS);
        const std::string lat = runtime::DmsPartsToDegrees(b.idoH, b.idoM, b.idoS);
        // A boring is a point, passed as a box without extent: its longitude stands for both west
        // and east, its latitude for both north and south.
        inside = runtime::CompareBoundingBoxTexts(lon, lon, lat, lat, area.west, area.east, area.north, area.south, 1);
      } catch (const std::runtime_error&) {
        continue;
      }
    }
    Append(list, "~",
           Item(b.idoH, b.idoM, b.idoS, b.keidoH, b.keidoM, b.keidoS,
                inside ? symbols.boringIn : symbols.boringOut, inside ? kInside : kOutside, b.brgName));
  }
  return list;
}

// A facility's position is its latitude and longitude or one converted from plane rectangular
// coordinates. Without a matching edition both flags are false, and the plane position is used
// only when latitude and longitude are both empty.
std::string FacilityList(const LocationData& location, const JobArea& area, const MapContext& context) {
  const MapSymbols& symbols = context.symbols;
  // The edition the standard names decides whether a plane rectangular position replaces a
  // given latitude and longitude, and whether positions of datum code 03 are converted.
  const shared::EditionRow* edition = shared::Editions().FindIndexByGuideline(context.checkKind, location.LocStandard);
  const bool planeFirst = edition != nullptr && edition->Flag(shared::Feature::PlaneFirst);
  const bool datum03 = edition != nullptr && edition->Flag(shared::Feature::Datum03);
  std::string list;
  for (const TFacilty& f : location.FaciltyTbl) {
    // Copies, because the conversion writes its result into them.
    std::string ido = f.Ido, keido = f.Keido;
    const bool planeGiven = !f.KeiNo.empty() && !f.XZahyo.empty() && !f.YZahyo.empty();
    // With Ido and Keido given, the plane position wins only under planeFirst. With Ido alone and
    // no planeFirst nothing is converted, and the facility drops out below for its missing
    // longitude.
    const bool convert = planeGiven && (planeFirst || (f.Ido.empty() && f.Keido.empty()));
    const bool datumConverts = f.Sokutikei == "01" || f.Sokutikei == "02" ||
                               (f.Sokutikei == "03" && datum03);
    // A failed conversion drops the facility, even if it had a latitude and longitude. For another
    // datum code the conversion is not tried and the given values stand.
    if (convert && datumConverts && !runtime::PlaneRectToGeo(f.KeiNo, f.XZahyo, f.YZahyo, ido, keido)) continue;
    if (ido.empty() || keido.empty()) continue;
    bool inside = true;
    if (area.testable) {
      try {
        inside = runtime::CompareBoundingBoxTexts(keido, keido, ido, ido, area.west, area.east, area.north,
                                                  area.south, 2);
      } catch (const std::runtime_error&) {
        continue;
      }
    }
    // The whole latitude and longitude go into the degree fields, with minutes and seconds empty,
    // so that the first eight fields line up with those of a boring.
    Append(list, "~",
           Item(ido, "", "", keido, "", "", inside ? symbols.facilityIn : symbols.facilityOut,
                inside ? kInside : kOutside, f.Name, FacilityKind(f.Code)));
  }
  return list;
}

// The list and whether any municipality lies apart from the job's area.
std::pair<std::string, bool> AreaList(const LocationData& location, const JobArea& area,
                                      const shared::Edition& indexEdition) {
  // Editions before the municipality boxes name none: one item that draws nothing.
  if (!shared::editions::HasMunicipalityBoxes(indexEdition)) return {",,,,1", false};
  std::string list;
  bool anyOutside = false;
  for (const TAddressCode& a : location.AddressCodeTbl) {
    // No box was found in the table, so there is nothing to compare or draw.
    if (a.sw1.empty() && a.se1.empty() && a.sn1.empty() && a.ss1.empty()) continue;
    bool inside = true;
    if (area.testable) {
      try {
        // Here the job's area comes first and is tested against the municipality's box, the
        // reverse of the point tests above.
        inside = runtime::CompareBoundingBoxTexts(area.west, area.east, area.north, area.south, a.sw1, a.se1, a.sn1,
                                                  a.ss1, 0);
      } catch (const std::runtime_error&) {
        continue;
      }
    }
    // One municipality apart from the area is enough to set this; skipped ones do not count.
    anyOutside = anyOutside || !inside;
    // The comparison used the DMS edges, while the page is sent the same box in its own notation.
    Append(list, "/", Item(a.sw2, a.se2, a.sn2, a.ss2, a.Code, inside ? kInside : kOutside));
  }
  return {list, anyOutside};
}

}  // namespace

// One pass over the input, so an inserted "%" is not escaped again: "A/B 50%" becomes "A%2FB
// 50%25". Going byte by byte is sound for UTF-8, whose multi-byte characters contain no ASCII
// bytes.
std::string EscapeMapField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%': out += "%25"; break;
      case ',': out += "%2C"; break;
      case '/': out += "%2F"; break;
      case '~': out += "%7E"; break;
      default: out += c;
    }
  }
  return out;
}

// The returned view points to a string literal and stays valid.
std::string_view FacilityKind(std::string_view code) {
  for (const auto& [c, kind] : kFacilityKinds) {
    if (c == code) return kind;
  }
  return "不明";
}

MapArguments BuildMapData(const LocationData& location, const MapContext& context) {
  const JobArea area = TestArea(location);
  auto [areas, anyOutside] = AreaList(location, area, context.indexEdition);
  // The order is that of addArea's parameters and must change together with the page. Without any
  // municipality the ninth text is the inside symbol.
  return {location.LocWest,
          location.LocEast,
          location.LocNorth,
          location.LocSouth,
          BoringList(context.borings, area, context.symbols),
          FacilityList(location, area, context),
          context.checkKind,
          std::move(areas),
          anyOutside ? context.symbols.boundaryOut : context.symbols.boundaryIn};
}

}  // namespace varnel::mainwin::map
