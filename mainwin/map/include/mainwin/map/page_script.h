#pragma once
// Script calls of the location map page. Every text goes in as a JSON string literal, so
// quotes, backslashes and line breaks in a value arrive as they are.
#include <string>
#include <string_view>

#include "mainwin/map/map_data.h"

namespace varnel::mainwin::map {

// "…" with the JSON escapes (control characters, U+2028 and U+2029 as \uXXXX).
std::string ScriptString(std::string_view utf8);

// addArea("…", … nine arguments …);
std::string AddAreaScript(const MapArguments& arguments);

// The layers the check boxes show and hide.
enum class MapLayer { Municipalities, JobArea, Facilities, Borings };
// "AdCdOkDisplay(-1);AdCdNgDisplay(-1);" … for shown, with 0 for hidden.
std::string LayerDisplayScript(MapLayer layer, bool shown);

// setTileUrl("…"); an empty address removes the tiles.
std::string TileScript(std::string_view url);

}  // namespace varnel::mainwin::map
