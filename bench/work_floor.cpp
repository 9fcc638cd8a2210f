// The work floor of a check, the second baseline of bench/run_ratio: the physical floor
// (floor_walk.h) and, beside it, what the standards make every check do with what it read:
// one DTD-validating parse of each management XML with the program folder's DTDs. A later
// medium's copy of a file the first medium holds with the same bytes is read but not parsed
// again (the check compares such copies byte for byte).
//
//     work_floor DTD_FOLDER MEDIUM...
//
// The DTD a file names is taken from DTD_FOLDER (its file name, in any letter case), or from
// beside the file when the folder lacks it.
#include <dirent.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "floor_walk.h"

namespace {

std::map<std::string, std::string> g_dtds;  // upper-cased file name -> path in the DTD folder
xmlExternalEntityLoader g_defaultLoader = nullptr;

void ListDtds(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (floor_walk::EndsWith(floor_walk::Upper(name), ".DTD")) g_dtds[floor_walk::Upper(name)] = folder + "/" + name;
  }
  ::closedir(dir);
}

xmlParserInputPtr LoadEntity(const char* url, const char* id, xmlParserCtxtPtr context) {
  if (url != nullptr) {
    std::string name = url;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
    if (const auto it = g_dtds.find(floor_walk::Upper(name)); it != g_dtds.end())
      return xmlNewInputFromFile(context, it->second.c_str());
  }
  return g_defaultLoader(url, id, context);
}

void Quiet(void*, const char*, ...) {}

// One validating parse of the file's bytes, streamed (as the check's parse is): each element
// is validated as it is read, no tree of the whole document is kept. Invalid content still
// counts as parsed: the check reports it and goes on. False when it is not well-formed.
bool ValidatingParse(const std::string& bytes, const std::string& path, unsigned long& invalid) {
  xmlTextReaderPtr reader =
      xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), path.c_str(), nullptr,
                         XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_NONET | XML_PARSE_NOWARNING |
                             XML_PARSE_NOERROR | XML_PARSE_HUGE);
  if (reader == nullptr) return false;
  int step = 0;
  while ((step = xmlTextReaderRead(reader)) == 1) {
  }
  if (xmlTextReaderIsValid(reader) != 1) ++invalid;
  xmlFreeTextReader(reader);
  return step == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: work_floor DTD_FOLDER MEDIUM...\n");
    return 2;
  }
  xmlInitParser();
  xmlSetGenericErrorFunc(nullptr, Quiet);
  ListDtds(argv[1]);
  g_defaultLoader = xmlGetExternalEntityLoader();
  xmlSetExternalEntityLoader(LoadEntity);
  std::vector<char> block(1 << 20);
  floor_walk::Totals totals;
  std::map<std::string, std::string> firstCopies;  // relative path -> bytes of the first medium's copy
  unsigned long parsed = 0;
  unsigned long invalid = 0;
  bool ok = true;
  for (int i = 2; i < argc; ++i) {
    const floor_walk::Reader read = [&](const floor_walk::MustReadFile& file) {
      if (!floor_walk::EndsWith(file.upperName, ".XML")) return floor_walk::ReadWhole(file.path, block, totals);
      std::string bytes;
      if (!floor_walk::ReadWhole(file.path, block, totals,
                                 [&](const char* data, std::size_t size) { bytes.append(data, size); }))
        return false;
      // A later medium's copy is parsed only when its bytes differ from the first one's.
      const auto first = firstCopies.find(file.relative);
      if (first != firstCopies.end() && first->second == bytes) return true;
      ++parsed;
      if (!ValidatingParse(bytes, file.path, invalid)) std::fprintf(stderr, "%s: not well-formed\n", file.path.c_str());
      if (first == firstCopies.end()) firstCopies.emplace(file.relative, std::move(bytes));
      return true;
    };
    ok = floor_walk::Walk(argv[i], "", "", 0, read, totals) && ok;
  }
  std::printf("%lu folders, %lu entries, %lu files read, %llu bytes, %lu XML parsed (%lu invalid)\n", totals.folders,
              totals.entries, totals.filesRead, totals.bytesRead, parsed, invalid);
  xmlCleanupParser();
  return ok ? 0 : 1;
}
