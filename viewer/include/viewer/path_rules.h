#pragma once
// The `path` attribute of file elements: each file element of a management XML whose
// document exists on the medium gets that document's full path, so that its style sheet
// can link to it. Four families of rules find the folder each kind of file lies in.
#include <libxml/tree.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "viewer/medium_paths.h"
#include "viewer/page_links.h"

namespace varnel::viewer {

enum class PathRules { General, Survey, Photo, Drawing };

// By the management file's upper-cased name and its DTD version.
PathRules PathRulesFor(std::string_view upperName, std::string_view dtdVersion);

// The prefix the general rules put before a file name, by management file and element.
std::string FilePrefix(std::string_view upperName, std::string_view elementName);

// The `path` attributes of the items of entries drawn each in a row of their own, given as
// the row is drawn rather than all before: a page of many entries never holds them all at once.
// An item waiting for its path carries its link's number in its node's application field
// (_private), which nothing else of the viewer uses.
class EntryPaths {
 public:
  // rowEntries: the names of the root's children drawn in rows.
  explicit EntryPaths(std::vector<std::string> rowEntries = {}) : rowEntries_(std::move(rowEntries)) {}
  bool IsRowEntry(xmlNodePtr element) const;
  // The item's `path` is to be the link of that number.
  void Hold(xmlNodePtr item, std::size_t link);
  // Gives the items of an entry drawn in rows (itself included) their `path` attributes, once.
  void Give(xmlNodePtr entry, const PageLinks& links);
  std::size_t Count() const { return held_; }

 private:
  std::vector<std::string> rowEntries_;
  std::size_t held_ = 0;
};

// What a page's documents are: its links, and the paths its rows are still to give.
struct PagePaths {
  PageLinks links;
  EntryPaths entries;
  void GiveEntry(xmlNodePtr entry) { entries.Give(entry, links); }
};

// Walks the subtree below root; xmlFolder is the folder of the XML (the base of every
// path). The links are the documents that got a `path`, in document order, as their `path`
// reads. The items of the root's children named in rowEntries get theirs only from
// PagePaths::GiveEntry; the paths are found all the same, by the same walk, in the same order.
PagePaths AddPathAttributes(xmlNodePtr root, PathRules rules, const std::string& upperName, const std::string& xmlFolder,
                            const MediumFiles& medium, const std::vector<std::string>& rowEntries = {});

}  // namespace varnel::viewer
