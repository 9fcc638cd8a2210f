/*
 * Fills a MapSettings from the MAP section of an ini file by pairing each key with the field it
 * sets. The field's current value goes to ReadIni with the key, and the result is written back.
 */
#include "mainwin/map/map_settings.h"

#include "mainwin/kankyo_ini.h"

namespace varnel::mainwin::map {

MapSettings ReadMapSettings(const std::filesystem::path& kankyoIni) {
  MapSettings settings;
  MapSymbols& s = settings.symbols;
  for (auto [key, value] : {std::pair{"SYMBOL_IN", &s.boringIn}, std::pair{"SYMBOL_OUT", &s.boringOut},
                            std::pair{"FACILITY_IN", &s.facilityIn}, std::pair{"FACILITY_OUT", &s.facilityOut},
                            std::pair{"BOUNDARY_IN", &s.boundaryIn}, std::pair{"BOUNDARY_OUT", &s.boundaryOut},
                            std::pair{"TILE_URL", &settings.tileUrl}}) {
    *value = ReadIni(kankyoIni, "MAP", key, *value);
  }
  return settings;
}

}  // namespace varnel::mainwin::map
