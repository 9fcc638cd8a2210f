#pragma once
// Loading a management file the way the viewer does (validating, no network, its DTD
// only from the file's own folder) and selecting elements in it by XPath.
#include <libxml/tree.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"
#include "viewer/medium_paths.h"

namespace varnel::viewer {

// Parses and validates a file found on the medium. Not ok() when it does not load, and
// when its texts are beyond the viewer's limits.
platform::XmlParseResult LoadManagementXml(const std::filesystem::path& file);

// The largest management XML the viewer reads.
inline constexpr std::uint64_t kMaxShownXmlBytes = std::uint64_t{64} << 20;

// Why an XML of the medium is not read at all, for the user: it is no file inside the medium,
// or larger than the viewer reads. None when it may be read (or is no file: nothing to read).
std::optional<std::string> CannotShowXml(const MediumEntry& entry);

// A management XML of a medium: read only when it is a file inside the medium of no more
// than the viewer's size; otherwise the reason, for the user, why it was not read.
struct MediumXml {
  platform::XmlParseResult parsed;     // ok() when it loaded
  std::optional<std::string> refused;  // set when the file was not read at all
};
MediumXml LoadMediumXml(const MediumFiles& medium, std::string_view path);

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
