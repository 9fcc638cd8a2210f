/*
 * Gathers what BuildMapData needs: the location data first, whose failure ends the load with
 * nullopt, then the editions, borings and symbols of the context.
 */
#include "mainwin/map/map_view.h"

#include "engine/editions.h"
#include "engine/engine.h"

namespace varnel::mainwin::map {

std::optional<MapView> LoadMapView(const engine::Engine& engine, const MapSymbols& symbols, std::string* error) {
  const std::string& kind = engine.state.CheckKind;
  const std::string index = "INDEX_" + kind + ".XML";
  auto location =
      ReadLocationData(engine.WorkCdPath(index), kind, engine.CheckFilePath("都道府県市区町村境界.CSV"), error);
  if (!location) return std::nullopt;
  MapContext context;
  context.checkKind = kind;
  context.indexEdition = engine::GetXmlEdition(engine, index);
  // The record size follows the edition of BORING.XML, not that of the index file.
  context.borings =
      ReadBoringList(engine.WorkPath("BedFile.BIN"), engine::GetXmlEdition(engine, "BORING\\BORING.XML"));
  context.symbols = symbols;
  return MapView{location->LocTitle, BuildMapData(*location, context)};
}

}  // namespace varnel::mainwin::map
