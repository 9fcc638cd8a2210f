#pragma once
// A document as the checks walk it, without its tree: the elements below the document
// element and their values in document order. An element knows its name, where its content
// ends and whether that content holds text at any depth; a value is a run of character data
// as platform/xml_text.h takes it (text and CDATA sections up to the next element, comments
// and processing instructions among them passed over), whitespace-only text nodes left out
// as the parse leaves them out of the tree, empty values (empty CDATA sections) left out as
// no text. 16 bytes an element or value and the text itself: a tenth of the tree of a large
// management file, which the parse can let go of as it reads (XmlParseOptions::outline).
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/export.h"

typedef struct _xmlNode xmlNode;

namespace varnel::platform {

struct XmlOutlineItem {
  enum class Kind : std::uint8_t { Element, Value };
  Kind kind = Kind::Element;
  bool holdsText = false;  // an element: its content holds character data with a character
  std::uint32_t end = 0;   // an element: the index of the first item after its content
  std::uint32_t at = 0;    // an element: its name's number; a value: where its text begins
  std::uint32_t size = 0;  // a value: its bytes (UTF-8)
};

class VARNEL_XML_API XmlOutline {
 public:
  const std::vector<XmlOutlineItem>& Items() const { return items_; }
  std::string_view Name(const XmlOutlineItem& element) const { return names_[element.at]; }
  std::string_view Value(const XmlOutlineItem& value) const {
    return std::string_view(texts_).substr(value.at, value.size);
  }
  // The element whose content the outline is (the document element).
  std::string_view TopName() const { return top_; }
  std::size_t ElementCount() const { return elements_; }
  // The distinct names of the elements below the top one.
  const std::deque<std::string>& Names() const { return names_; }
  void Clear();
  // Room for what a document of this many bytes is likely to hold, so that the outline of a
  // large file is not copied as it grows.
  void ReserveFor(std::uint64_t fileBytes);

  // Takes node as the element whose content follows (its name only).
  void SetTop(const xmlNode* node);
  // Appends the values among the siblings from first up to the next element (or the end):
  // what lies between two children that are elements. first may be null (nothing). Returns
  // the element it stopped at (null at the end).
  const xmlNode* AppendValuesFrom(const xmlNode* first);
  // Appends one element and all it holds.
  void AppendElement(const xmlNode* element);

 private:
  // The children from first on; true when they hold text.
  bool AppendContent(const xmlNode* first);
  // One value from node on (node is moved to the last node taken); true when it held text.
  bool AppendValue(const xmlNode*& node);
  bool AppendHeldElement(const xmlNode* element);  // true when it holds text
  std::uint32_t NameNumber(const xmlNode* element);

  std::vector<XmlOutlineItem> items_;
  std::string texts_;
  std::deque<std::string> names_;  // stable: the lookup below views them
  std::unordered_map<std::string_view, std::uint32_t> numbers_;
  // libxml2's dictionary gives each name of a parse one address: most names are found by it.
  std::unordered_map<const unsigned char*, std::uint32_t> dictNumbers_;
  std::string top_;
  std::size_t elements_ = 0;
};

// The outline of the tree below node (its children and all they hold).
VARNEL_XML_API XmlOutline OutlineOf(const xmlNode* node);

}  // namespace varnel::platform
