#pragma once
// One refresh of the location map from the state of the last check run.
#include <optional>
#include <string>

#include "mainwin/map/map_data.h"

namespace varnel::engine {
struct Engine;
}

namespace varnel::mainwin::map {

struct MapView {
  std::string title;  // the job's title
  MapArguments arguments;
};

// The work copy of INDEX_<kind>.XML, BedFile.BIN by the edition of BORING\BORING.XML and
// the municipality table of CheckFile. Nullopt with a Japanese message when the management
// file or the table cannot be read.
std::optional<MapView> LoadMapView(const engine::Engine& engine, const MapSymbols& symbols, std::string* error);

}  // namespace varnel::mainwin::map
