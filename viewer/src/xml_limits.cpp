#include "viewer/xml_limits.h"

#include <libxml/entities.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <map>

namespace varnel::viewer {

namespace {

// Sums the lengths the text reads of a document would have, without building the texts:
// the length xmlNodeGetContent gives for every node, each entity's content measured once.
class TextMeasure {
 public:
  explicit TextMeasure(std::uint64_t oneText) : oneText_(oneText) {}

  bool over = false;  // some single text is beyond the limit

  // The content length of a node's children (and their subtrees).
  std::uint64_t Children(xmlNodePtr first) {
    std::uint64_t length = 0;
    bool holdsElements = false;
    for (xmlNodePtr node = first; node != nullptr; node = node->next) {
      holdsElements = holdsElements || node->type == XML_ELEMENT_NODE;
      length = Add(length, Node(node));
    }
    // A value: text with no element below it, as a rule reads it.
    if (!holdsElements && length > oneText_) over = true;
    return length;
  }

  std::uint64_t Attributes(xmlNodePtr element) {
    std::uint64_t length = 0;
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
      length = Add(length, Children(attribute->children));
    }
    return length;
  }

 private:
  static std::uint64_t Add(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

  std::uint64_t Node(xmlNodePtr node) {
    switch (node->type) {
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        return node->content ? std::strlen(reinterpret_cast<const char*>(node->content)) : 0;
      case XML_ELEMENT_NODE:
        return Add(Children(node->children), Attributes(node));
      case XML_ENTITY_REF_NODE:
        return Entity(xmlGetDocEntity(node->doc, node->name));
      default:
        return 0;
    }
  }

  std::uint64_t Entity(xmlEntityPtr entity) {
    if (entity == nullptr) return 0;
    const auto known = entities_.find(entity);
    if (known != entities_.end()) return known->second;
    entities_[entity] = 0;  // a loop (the parser refuses them) adds nothing
    const std::uint64_t length = Children(entity->children);
    entities_[entity] = length;
    return length;
  }

  std::uint64_t oneText_;
  std::map<xmlEntityPtr, std::uint64_t> entities_;
};

}  // namespace

bool WithinTextLimits(xmlDocPtr document, std::uint64_t fileBytes) {
  if (document == nullptr) return true;
  const std::uint64_t oneText = XML_MAX_TEXT_LENGTH;
  TextMeasure measure(oneText);
  const std::uint64_t total = measure.Children(document->children);
  constexpr std::uint64_t kReuse = std::uint64_t{1} << 20;
  const std::uint64_t allowed = fileBytes > (UINT64_MAX - kReuse) / 3 ? UINT64_MAX : fileBytes * 3 + kReuse;
  return !measure.over && total <= allowed;
}

}  // namespace varnel::viewer
