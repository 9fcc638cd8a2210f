#include "runtime/unique_list.h"

#include <libxml/tree.h>

#include "platform/upper_case.h"

namespace varnel::runtime {

bool UniqueList::Add(std::string_view value) { return keys_.insert(platform::AnsiUpperCase(value)).second; }

bool UniqueList::Contains(std::string_view value) const { return keys_.count(platform::AnsiUpperCase(value)) != 0; }

bool AddUniqueValue(UniqueList& list, std::string_view value) { return list.Add(value); }

bool AddUniqueFolderFile(UniqueList& list, std::string_view subFolder, std::string_view name) {
  return list.Add(std::string(subFolder) + "\\" + std::string(name));
}

int FindFileMedium(std::string_view folderList, std::string_view name, int mediaCount) {
  if (mediaCount < 1) return 0;
  const std::string list = platform::AnsiUpperCase(folderList);
  const std::string upper = platform::AnsiUpperCase(name);
  for (int i = 1; i <= mediaCount; ++i)
    if (list.find("<" + std::to_string(i) + "*" + upper + ">") != std::string::npos) return i;
  return 0;
}

bool HasTextContent(const xmlNode* node) {
  if (!node) return false;
  for (const xmlNode* c = node->children; c; c = c->next) {
    if (c->type == XML_TEXT_NODE) return true;
    if (c->type == XML_ELEMENT_NODE && HasTextContent(c)) return true;
  }
  return false;
}

}  // namespace varnel::runtime
