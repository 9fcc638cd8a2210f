#pragma once
// Loading a management file the way the viewer does (validating, no network, its DTD
// only from the file's own folder) and selecting elements in it by XPath.
#include <libxml/tree.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"

namespace varnel::viewer {

// Parses and validates a file found on the medium. Not ok() when it does not load.
platform::XmlParseResult LoadManagementXml(const std::filesystem::path& file);

struct Selection {
  std::vector<xmlNodePtr> nodes;  // in document order
  bool failed = false;            // the expression is not valid
  std::string error;              // its reason
};
// Evaluates an element path relative to a node.
Selection SelectNodes(xmlNodePtr context, std::string_view xpath);
// The first node selected, null when none (or the path is invalid).
xmlNodePtr SelectNode(xmlNodePtr context, std::string_view xpath);
// The text of a node and everything below it (UTF-8).
std::string NodeText(xmlNodePtr node);
// The text of the first node selected; empty when none.
std::string SelectText(xmlNodePtr context, std::string_view xpath);
// Its document element, null when none.
xmlNodePtr DocumentElement(const platform::XmlDocument& document);
// Element and attribute names as UTF-8.
inline std::string NameOf(const xmlNode* node) { return node && node->name ? reinterpret_cast<const char*>(node->name) : ""; }

}  // namespace varnel::viewer
