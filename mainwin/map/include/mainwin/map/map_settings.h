#pragma once
// Section MAP of Kankyo.ini: the marker images of the location map and its tile source.
#include <filesystem>
#include <string>

namespace varnel::mainwin::map {

// Image addresses as the page takes them: relative ones from the page's folder.
struct MapSymbols {
  std::string boringIn = "images/boring_in.png";        // SYMBOL_IN
  std::string boringOut = "images/boring_out.png";      // SYMBOL_OUT
  std::string facilityIn = "images/facility_in.png";    // FACILITY_IN
  std::string facilityOut = "images/facility_out.png";  // FACILITY_OUT
  std::string boundaryIn = "images/boundary_in.png";    // BOUNDARY_IN
  std::string boundaryOut = "images/boundary_out.png";  // BOUNDARY_OUT
};

struct MapSettings {
  MapSymbols symbols;
  // TILE_URL: a tile address template ("…/{z}/{x}/{y}.png"); empty draws no tiles.
  std::string tileUrl;
};

// A missing file, section or key gives the default.
MapSettings ReadMapSettings(const std::filesystem::path& kankyoIni);

}  // namespace varnel::mainwin::map
