/*
 * Flattens a libxml2 tree into a list of items in document order, with numbered element names and
 * the values' bytes joined in one buffer. An element's item is pushed before its content and
 * completed after it, so its subtree runs from its own index up to its end. OutlineOf does this
 * for a node's children; the node itself gives only the top name.
 */
#include "platform/xml_outline.h"

#include <libxml/tree.h>
#include <libxml/dict.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/xml_text.h"

namespace varnel::platform {
namespace {

// The text nodes the parse drops (whitespace only): they are no part of any value.
bool IsDroppedBlank(const xmlNode* node) { return node->type == XML_TEXT_NODE && IsBlankText(node->content); }

std::uint32_t Narrow(std::size_t n) {
  // The parse's limits keep a file far below this; a tree built otherwise may not pass it.
  if (n > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("XML outline too large");
  return static_cast<std::uint32_t>(n);
}

}  // namespace

void XmlOutline::Clear() { *this = XmlOutline(); }

void XmlOutline::ReserveFor(std::uint64_t fileBytes) {
  // A photo or plan file takes about one item per 20 bytes and half its bytes in values; what
  // a file of more than 64 MB holds beyond that grows as it comes.
  items_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(fileBytes / 16, 1u << 22)));
  // Both caps are met at 64 MB: 2^26 / 16 is 2^22 items, 2^26 / 2 is 2^25 bytes.
  texts_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(fileBytes / 2, 1u << 25)));
}

void XmlOutline::SetTop(const xmlNode* node) {
  top_ = node != nullptr && node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "";
}

// The number is the name's index in names_. A name the dictionary owns is tried in dictNumbers_
// first; failing that its text decides, so equal names share one number.
std::uint32_t XmlOutline::NameNumber(const xmlNode* element) {
  const xmlChar* name = element->name != nullptr ? element->name : reinterpret_cast<const xmlChar*>("");
  const bool inDict = element->doc != nullptr && element->doc->dict != nullptr && xmlDictOwns(element->doc->dict, name) == 1;
  if (inDict) {
    if (auto found = dictNumbers_.find(name); found != dictNumbers_.end()) return found->second;
  }
  const std::string_view text(reinterpret_cast<const char*>(name));
  auto found = numbers_.find(text);
  if (found == numbers_.end()) {
    names_.emplace_back(text);
    found = numbers_.emplace(names_.back(), Narrow(names_.size() - 1)).first;
  }
  if (inDict) dictNumbers_.emplace(name, found->second);
  return found->second;
}

// Leaves node at the last sibling taken, so the caller's step to next neither repeats nor skips
// one. Comments and processing instructions do not split a value: "ab", a comment and "cd" give
// one value of size 4.
bool XmlOutline::AppendValue(const xmlNode*& node) {
  const std::size_t begin = texts_.size();
  for (const xmlNode* n = node; n != nullptr; n = n->next) {
    if (IsCharacterData(n)) {
      if (n->content != nullptr && !IsDroppedBlank(n)) texts_ += reinterpret_cast<const char*>(n->content);
    } else if (n->type != XML_COMMENT_NODE && n->type != XML_PI_NODE) {
      break;
    }
    node = n;
  }
  if (texts_.size() == begin) return false;
  XmlOutlineItem value;
  value.kind = XmlOutlineItem::Kind::Value;
  value.at = Narrow(begin);
  value.size = Narrow(texts_.size() - begin);
  items_.push_back(value);
  return true;
}

bool XmlOutline::AppendContent(const xmlNode* first) {
  bool text = false;
  for (const xmlNode* child = first; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      // The call stands before "||", as a text already found would otherwise skip the element.
      text = AppendHeldElement(child) || text;
    } else if (IsCharacterData(child) && !IsDroppedBlank(child)) {
      text = AppendValue(child) || text;
    }
  }
  return text;
}

const xmlNode* XmlOutline::AppendValuesFrom(const xmlNode* first) {
  for (const xmlNode* n = first; n != nullptr; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) return n;
    if (IsCharacterData(n) && !IsDroppedBlank(n)) AppendValue(n);
  }
  return nullptr;
}

void XmlOutline::AppendElement(const xmlNode* element) { AppendHeldElement(element); }

// In an empty outline, an element holding a text and then an empty element gives items 0, 1 and 2;
// both elements end at 3, and only the outer holds text.
bool XmlOutline::AppendHeldElement(const xmlNode* element) {
  const std::size_t index = items_.size();
  XmlOutlineItem item;
  item.at = NameNumber(element);
  items_.push_back(item);
  ++elements_;
  const bool text = AppendContent(element->children);
  // Indexed anew, since the items pushed meanwhile may have moved the storage.
  items_[index].holdsText = text;
  items_[index].end = Narrow(items_.size());
  return text;
}

XmlOutline OutlineOf(const xmlNode* node) {
  XmlOutline outline;
  if (node == nullptr) return outline;
  outline.SetTop(node);
  for (const xmlNode* n = node->children; n != nullptr;) {
    const xmlNode* element = outline.AppendValuesFrom(n);
    if (element == nullptr) break;
    outline.AppendElement(element);
    n = element->next;
  }
  return outline;
}

}  // namespace varnel::platform
