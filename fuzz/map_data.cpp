// The location map's data: a management file's location values read from its work copy,
// the borings of BedFile.BIN, and the nine arguments of the page's addArea built from them
// into the script the page runs. The first byte of the input chooses the kind of set and
// the edition; the rest is the management file, followed, after a line "--BedFile.BIN--",
// by the bytes of the boring work file. The edition tables are the built program folder's.
#include "mainwin/map/map_data.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "mainwin/map/boring_list.h"
#include "mainwin/map/location_data.h"
#include "mainwin/map/page_script.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::mainwin::map;
  static const bool editionsRead = !varnel::shared::LoadEditions(VARNEL_PROGRAM_DIR);
  if (!editionsRead) std::abort();
  if (size == 0) return 0;
  auto& scratch = varnel::fuzz::Scratch::Get();
  const bool design = (data[0] & 1) != 0;
  // An edition before R0203 has no municipality areas; one of H2810 boring records.
  const varnel::shared::Edition indexEdition = varnel::shared::Edition::Parse((data[0] & 2) != 0 ? "H3103" : "R0403");
  const varnel::shared::Edition boringEdition = varnel::shared::Edition::Parse((data[0] & 4) != 0 ? "H2810" : "H2012");
  const std::string_view rest = varnel::fuzz::AsText(data + 1, size - 1);
  constexpr std::string_view kMark = "\n--BedFile.BIN--\n";
  const std::size_t mark = rest.find(kMark);
  const std::string_view xml = rest.substr(0, mark);
  const std::string_view borings = mark == std::string_view::npos ? std::string_view() : rest.substr(mark + kMark.size());

  const std::string kind = design ? "D" : "C";
  const auto file = scratch.Write("CD/INDEX_" + kind + ".XML", xml);
  std::string error;
  const auto location = ReadLocationData(file, kind, VARNEL_MUNICIPALITY_TABLE, &error);
  if (!location) return 0;
  MapContext context{kind, indexEdition, ReadBoringList(scratch.Write("BedFile.BIN", borings), boringEdition), {}};
  AddAreaScript(BuildMapData(*location, context));
  return 0;
}
