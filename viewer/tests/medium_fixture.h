#pragma once
// Small media for the viewer's tests: management XMLs written as a medium holds them
// (Shift_JIS, a DOCTYPE naming a DTD beside the file), the documents they list, and a
// record of the boxes the viewer shows.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "message_capture.h"
#include "platform/cp932.h"
#include "viewer/name_tree.h"

namespace varnel::viewer::testing {

namespace fs = std::filesystem;
using platform::testing::ScratchDir;
using platform::testing::ReadBytes;
using platform::testing::WriteBytes;

inline void CollectDeclarations(xmlNodePtr node, std::map<std::string, std::set<std::string>>* declared) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    auto& attributes = (*declared)[reinterpret_cast<const char*>(node->name)];
    for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next) attributes.insert(reinterpret_cast<const char*>(a->name));
    CollectDeclarations(node->children, declared);
  }
}

// Writes body (UTF-8, the document element and its content) as a management XML. Its
// DTD, beside it, is made from the document itself, so the file is valid as written.
inline void WriteManagedXml(const fs::path& file, const std::string& body) {
  xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8", XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr) << body;
  std::map<std::string, std::set<std::string>> declared;
  CollectDeclarations(xmlDocGetRootElement(doc), &declared);
  const std::string root = reinterpret_cast<const char*>(xmlDocGetRootElement(doc)->name);
  xmlFreeDoc(doc);
  std::string dtd;
  for (const auto& [element, attributes] : declared) {
    dtd += "<!ELEMENT " + element + " ANY>\r\n";
    for (const std::string& a : attributes) dtd += "<!ATTLIST " + element + " " + a + " CDATA #IMPLIED>\r\n";
  }
  // Named like the media's DTDs (INDE_C06.DTD), so that only the XML's name holds "INDEX_".
  std::string dtdName = file.stem().string() + ".DTD";
  if (dtdName.starts_with("INDEX_")) dtdName.erase(4, 1);
  WriteBytes(file.parent_path() / dtdName, platform::Utf8ToCp932(dtd));
  WriteBytes(file, platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE " + root +
                                         " SYSTEM \"" + dtdName + "\">\r\n" + body + "\r\n"));
}

// The viewer's program folder copied to another place (its program aside), to be changed there.
inline void CopyProgramFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from)) {
    if (entry.path().filename() == "Quillmar") continue;
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

inline void WriteDocument(const fs::path& file, const std::string& bytes = "%PDF-1.4\n") { WriteBytes(file, bytes); }

// The boxes shown while it lives.
using BoxLog = platform::testing::MessageCapture;

inline void DumpNode(const NameNode& node, int depth, std::string* out) {
  *out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + node.text + "\n";
  for (const auto& child : node.children) DumpNode(*child, depth + 1, out);
}

// The tree as indented lines of node texts.
inline std::string TreeText(const NameTree& tree) {
  std::string out;
  for (const auto& root : tree.Roots()) DumpNode(*root, 0, &out);
  return out;
}

// The first node in tree order with a text; null when none.
inline const NameNode* NodeNamed(const NameTree& tree, const std::string& text) {
  for (NameNode* n : tree.InOrder()) {
    if (n->text == text) return n;
  }
  return nullptr;
}

inline std::string Text(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace varnel::viewer::testing
