#pragma once
// An element's text as the checks and the viewer read it from a parsed document: its text
// and CDATA section nodes, which XML defines as the same character data; comments and
// processing instructions among them are passed over.
#include <libxml/tree.h>

#include <string>

namespace varnel::platform {

inline bool IsCharacterData(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

// Whether a text holds nothing but blanks (space, tab, CR, LF): such text nodes the parse
// drops from the tree, as the parser the rules were written for did.
inline bool IsBlankText(const xmlChar* text) {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  }
  return true;
}

// Whether the node is character data with at least one character.
inline bool HoldsText(const xmlNode* node) {
  return IsCharacterData(node) && node->content != nullptr && node->content[0] != '\0';
}

// The value that begins at a character-data node: its text and that of the character data
// after it among its siblings, up to the next element. node is moved to the last node taken.
// An empty value (empty CDATA sections only) is no text.
template <class Node>
std::string TakeCharacterData(Node*& node) {
  std::string value;
  for (Node* n = node; n != nullptr; n = n->next) {
    if (IsCharacterData(n)) {
      if (n->content != nullptr) value += reinterpret_cast<const char*>(n->content);
    } else if (n->type != XML_COMMENT_NODE && n->type != XML_PI_NODE) {
      break;
    }
    node = n;
  }
  return value;
}

// The text of an element that holds text only (a leaf), all of its character data.
inline std::string ElementText(const xmlNode* element) {
  std::string value;
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (IsCharacterData(child)) value += TakeCharacterData(child);
  }
  return value;
}

}  // namespace varnel::platform
