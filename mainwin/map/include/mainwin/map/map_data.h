#pragma once
// The data of the location map: the nine text arguments of the page's addArea, built from
// the management file's location data, the borings of the run and the map's symbols.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/map/boring_list.h"
#include "mainwin/map/location_data.h"
#include "mainwin/map/map_settings.h"
#include "shared/edition.h"

namespace varnel::mainwin::map {

// 1-4 west, east, north, south edge of the job's area (the management file's texts);
// 5 borings, 6 facilities (items joined by "~", fields by ","); 7 the check kind;
// 8 municipality areas (items joined by "/", fields by ","; ",,,,1" for an edition without
// them); 9 the boundary symbol. Within a field "%", ",", "~" and "/" are written %25, %2C,
// %7E and %2F, so that a name holding them arrives whole.
using MapArguments = std::array<std::string, 9>;

struct MapContext {
  std::string checkKind;     // "C" or "D"
  shared::Edition indexEdition;  // edition of INDEX_<kind>.XML
  std::vector<shared::BedFileRecord> borings;
  MapSymbols symbols;
};

// Every item is marked inside ("1") when the job's area cannot be tested (no west or east
// edge, or no north or south edge), else by the bounding-box rules. An item with a value
// that does not read as a number is left out; the rest is still shown.
MapArguments BuildMapData(const LocationData& location, const MapContext& context);

// The field escape above.
std::string EscapeMapField(std::string_view text);

// The kind text of a facility code ("0101" 橋梁 …, "不明" for any other code).
std::string_view FacilityKind(std::string_view code);

}  // namespace varnel::mainwin::map
