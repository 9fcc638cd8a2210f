/*
 * Turns the program's arguments into a root path and a family, and looks for that family's index
 * file on the medium. FamilyOf supplies the names that ExistsIndex tries, and NoIndexMessage
 * reports those same names when neither is there. A family it does not know has empty names, so
 * nothing is found for it.
 */
#include "viewer/start_up.h"

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/upper_case.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"

namespace varnel::viewer {

Family FamilyOf(std::string_view family) {
  // Patterns in both cases: the file choice compares them with the case of this file system.
  if (family == "C") {
    return {"INDEX_C.XML", "INDEX_D.XML", "土木編", "INDEX_D.XML または INDEX_C.XML",
            {"INDEX_D.XML", "INDEX_C.XML", "index_d.xml", "index_c.xml"}};
  }
  if (family == "E") {
    return {"INDEX_EC.XML", "INDEX_ED.XML", "電気通信設備編", "INDEX_ED.XML または INDEX_EC.XML",
            {"INDEX_ED.XML", "INDEX_EC.XML", "index_ed.xml", "index_ec.xml"}};
  }
  if (family == "M") {
    return {"INDEX_MC.XML", "INDEX_MD.XML", "機械編", "INDEX_MD.XML または INDEX_MC.XML",
            {"INDEX_MD.XML", "INDEX_MC.XML", "index_md.xml", "index_mc.xml"}};
  }
  return {};
}

std::string ReadDebugMode(const std::filesystem::path& programFolder) {
  return platform::ReadIniString(programFolder / "Kankyo.ini", "DEBUGMODE", "DEBUGMODE", "OFF");
}

StartArguments ReadStartArguments(const std::vector<std::string>& args, std::string_view debugMode) {
  StartArguments start;
  if (debugMode == "OFF" && args.empty()) {
    start.refused = true;
    return start;
  }
  const std::string first = args.size() > 0 ? args[0] : std::string();
  // "CHK" in any case stands in the path's place without being one, so rootPath stays empty.
  if (platform::AsciiUpperCase(first) != "CHK") start.rootPath = StripOneTrailingSeparator(first);
  start.family = platform::AsciiUpperCase(args.size() > 1 ? args[1] : std::string());
  if (debugMode == "ON") {
    // Debug mode overrides both arguments.
    start.rootPath.clear();
    start.family = 'C';  // one character: GCC 12 at -O2 mistakes copying the literal for an overlap
  }
  return start;
}

IndexLookup ExistsIndex(std::string_view drivePath, std::string_view family) {
  IndexLookup lookup;
  const Family f = FamilyOf(family);
  // Both names are tried and the later hit overwrites the earlier: with both index files present,
  // the path of f.second is returned.
  for (const std::string& name : {f.first, f.second}) {
    if (!lookup.names.empty()) lookup.names += " or ";
    lookup.names += name;
    if (name.empty()) continue;
    if (platform::FindPathNoCase(std::filesystem::path(std::string(drivePath)), name)) {
      // Joined without a separator, so drivePath must end in one.
      lookup.indexFilePath = std::string(drivePath) + name;
      lookup.found = true;
    }
  }
  return lookup;
}

std::string NoIndexMessage(const IndexLookup& lookup) { return lookup.names + kNoIndexTail; }

}  // namespace varnel::viewer
