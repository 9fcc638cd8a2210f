/*
 * Works out, while walking a parsed XML document, which file on the medium each file name element
 * means, and records that as a "path" attribute and a link. PathWalk gathers folder and file names
 * from the texts in document order and joins them by the rules chosen for the document. Items
 * inside a row entry do not get the attribute at once: the number of their link is parked in the
 * node, and EntryPaths::Give turns it into the attribute later. Give therefore needs the same
 * links the walk filled.
 */
#include "viewer/path_rules.h"

#include <algorithm>
#include <cstdint>

#include "platform/text_parts.h"
#include "platform/xml_text.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A file or folder element, not the element of its summary or Japanese name.
bool IsNamingElement(std::string_view name, std::string_view word) {
  return Has(name, word) && !Has(name, "概要") && !Has(name, "日本語名");
}

// Text without a slash gives an empty string, not the text itself, and PathNow then leaves the
// folder out.
std::string AfterLastSlash(const std::string& text) {
  const auto slash = text.find_last_of('/');
  return slash == std::string::npos ? std::string() : text.substr(slash + 1);
}

struct PrefixRow {
  const char* file;
  const char* element;  // empty: any file element
  const char* prefix;
};

// The first matching row wins. The prefix goes before the file name, so "..\\..\\DATA" makes a
// path that climbs two folders from the document's own before it enters DATA.
const PrefixRow kPrefixes[] = {
    {"BORING.XML", "ボーリング交換用データファイル名", "DATA"},
    {"BORING.XML", "電子柱状図ファイル名", "LOG"},
    {"BORING.XML", "電子簡略柱状図ファイル名", "DRA"},
    {"REPORT.XML", "報告書オリジナルファイル名", "ORG"},
    {"MEET.XML", "", "ORG"},
    {"PLAN.XML", "", "ORG"},
    {"FACILITY.XML", "", "ORG"},
    {"GRNDTST.XML", "ボーリング交換用データファイル名", "..\\..\\DATA"},
    // The soil-test lists of a site lie in TEST itself, beside the site folders.
    {"GRNDTST.XML", "電子土質試験結果一覧表ファイル名", ".."},
    {"GRNDTST.XML", "土質試験結果一覧表データファイル名", ".."},
    {"GRNDTST.XML", "デジタル試料供試体写真ファイル名", "testpic"},
};

// The walk state of one conversion.
class PathWalk {
 public:
  PathWalk(PathRules rules, std::string name, std::string base, const MediumFiles& medium,
           const std::vector<std::string>& rowEntries)
      : rules_(rules), name_(std::move(name)), base_(std::move(base)), medium_(medium) {
    paths.links = PageLinks(medium.RootText());
    paths.entries = EntryPaths(rowEntries);
  }

  // Enter raises flags that say what the coming text means, Text stores it and Leave lowers them.
  // The flags are not stacked: the end of a nested element lowers its parent's too, so text after
  // it is no longer taken as a name.
  void Walk(xmlNodePtr element) {
    for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) {
        const bool entry = paths.entries.IsRowEntry(child);
        // Set before Enter, because StartFile notes the entry the file element lies in. Row
        // entries are children of the root and cannot nest, so a plain reset afterwards is enough.
        if (entry) entry_ = child;
        Enter(child);
        Walk(child);
        Leave();
        if (entry) entry_ = nullptr;
      } else if (platform::IsCharacterData(child)) {
        const std::string text = platform::TakeCharacterData(child);  // text and CDATA sections are one value
        if (text.empty()) continue;
        Text(text);
        if (pathPending_) Complete();
      }
    }
  }

  PagePaths paths;

 private:
  void StartFile(xmlNodePtr element) {
    filePending_ = true;
    pathPending_ = true;
    fileElement_ = element;
    fileEntry_ = entry_;
  }

  void Enter(xmlNodePtr element) {
    // A view of the node's own name: a copy per element is most of a large file's walk.
    const std::string_view name = element->name ? reinterpret_cast<const char*>(element->name) : "";
    switch (rules_) {
      case PathRules::General:
        if (IsNamingElement(name, "フォルダ")) {
          folderPending_ = true;
          // The subfolder may follow the file name it belongs to. Its text then completes the path
          // once more for the last file element, and xmlSetProp replaces the value set without the
          // folder.
          if (name == "格納サブフォルダ") pathPending_ = true;
        }
        if (IsNamingElement(name, "ファイル名")) {
          StartFile(element);
          if (name == "図面ファイル名") {
            // A folder left from an earlier drawing must not join this one's path; the drawing's
            // own subfolder can still come after it.
            folderName_.clear();
          } else {
            prefix_ = FilePrefix(name_, name);
          }
        }
        break;
      case PathRules::Survey:
        // Survey folder names pile up in folderName_, so each of these elements starts again from
        // nothing.
        if (name == "測量成果情報") {
          folderName_.clear();
          fileName_.clear();
        }
        if (Has(name, "フォルダ名") && name != "測量区分フォルダ名") folderPending_ = true;
        if (Has(name, "ファイル名")) StartFile(element);
        break;
      case PathRules::Photo:
        if (name == "写真フォルダ名") photoFolderPending_ = true;
        if (name == "参考図フォルダ名") referenceFolderPending_ = true;
        if (Has(name, "ファイル名")) {
          StartFile(element);
          // PathNow chooses between the photo and the reference folder by this name.
          lastFileElement_.assign(name);
        }
        break;
      case PathRules::Drawing:
        if (name == "図面情報") {
          storageSubFolder_.clear();
          // Looks ahead for the subfolder, since it may stand after the file names that need it as
          // a prefix. Only direct children count, and the first one found is taken.
          for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && NameOf(child) == "格納サブフォルダ") {
              storageSubFolder_ = NodeText(child);
              break;
            }
          }
        }
        if (IsNamingElement(name, "ファイル名")) {
          StartFile(element);
          if (name == "図面ファイル名" || name == "ラスタファイル名" || name == "SAFファイル名") prefix_ = storageSubFolder_;
        }
        break;
    }
  }

  void Leave() {
    folderPending_ = false;
    filePending_ = false;
    photoFolderPending_ = false;
    referenceFolderPending_ = false;
    // The other rules never set a prefix, so there is nothing to clear for them.
    if (rules_ == PathRules::General || rules_ == PathRules::Drawing) prefix_.clear();
  }

  void Text(const std::string& text) {
    // Survey folders nest: the texts "A" and "B" become kSep, A, kSep, B. Under the other rules a
    // new folder replaces the last one.
    if (folderPending_) folderName_ = rules_ == PathRules::Survey ? folderName_ + kSep + text : text;
    if (photoFolderPending_) photoFolder_ = AfterLastSlash(text);
    if (referenceFolderPending_) referenceFolder_ = AfterLastSlash(text);
    if (filePending_) fileName_ = prefix_.empty() ? text : prefix_ + kSep + text;
  }

  std::string PathNow() const {
    switch (rules_) {
      case PathRules::General:
        return folderName_.empty() ? JoinPath(base_, fileName_) : JoinPath(JoinPath(base_, folderName_), fileName_);
      case PathRules::Survey:
        // folderName_ already begins with kSep here, so it is appended to base_ directly.
        return folderName_.empty() ? JoinPath(base_, fileName_) : JoinPath(base_ + folderName_, fileName_);
      case PathRules::Photo: {
        const std::string& folder = lastFileElement_ == "写真ファイル名" ? photoFolder_ : referenceFolder_;
        return folder.empty() ? JoinPath(base_, fileName_) : JoinPath(JoinPath(base_, folder), fileName_);
      }
      case PathRules::Drawing:
        return JoinPath(base_, fileName_);
    }
    return {};
  }

  void Complete() {
    const std::string path = PathNow();
    // Cleared before the early returns, so that a path that leads to nothing is not tried again at
    // the next text.
    pathPending_ = false;
    if (fileElement_ == nullptr) return;
    std::optional<std::string> text = medium_.FileText(path);
    if (!text) return;
    // An item of an entry drawn in its row gets its path there; its link is known from now.
    if (fileEntry_ != nullptr) {
      // Count() is the number the link will get from Add below, so Hold has to come first. If the
      // item is completed a second time, the later number replaces the earlier.
      paths.entries.Hold(fileElement_, paths.links.Count());
    } else {
      xmlSetProp(fileElement_, reinterpret_cast<const xmlChar*>("path"), reinterpret_cast<const xmlChar*>(text->c_str()));
    }
    paths.links.Add(*text);
  }

  PathRules rules_;
  std::string name_;
  std::string base_;
  const MediumFiles& medium_;
  bool folderPending_ = false;
  bool photoFolderPending_ = false;
  bool referenceFolderPending_ = false;
  bool filePending_ = false;
  bool pathPending_ = false;
  std::string folderName_;
  std::string photoFolder_;
  std::string referenceFolder_;
  std::string fileName_;
  std::string prefix_;
  std::string lastFileElement_;
  std::string storageSubFolder_;
  xmlNodePtr fileElement_ = nullptr;
  xmlNodePtr entry_ = nullptr;      // the entry drawn in its row that the walk is in, if any
  xmlNodePtr fileEntry_ = nullptr;  // the one fileElement_ lies in
};

}  // namespace

// upperName must be in upper case already. The drawing rules apply only to DTD version "04";
// drawing documents of other versions go by the general ones.
PathRules PathRulesFor(std::string_view upperName, std::string_view dtdVersion) {
  if (upperName.starts_with("SURV")) return PathRules::Survey;
  if (upperName == "PHOTO.XML") return PathRules::Photo;
  if (Has(upperName, "DRAWING")) return dtdVersion == "04" ? PathRules::Drawing : PathRules::General;
  return PathRules::General;
}

std::string FilePrefix(std::string_view upperName, std::string_view elementName) {
  for (const PrefixRow& row : kPrefixes) {
    // An empty element in the row fits any element name, so each file name in MEET.XML gets ORG.
    if (upperName == row.file && (*row.element == '\0' || elementName == row.element)) return NativeSeparators(row.prefix);
  }
  return {};
}

bool EntryPaths::IsRowEntry(xmlNodePtr element) const {
  // A child of the document's root element.
  const xmlNodePtr root = element != nullptr ? element->parent : nullptr;
  // The sheets name their entries without a namespace; an entry in one is drawn by other templates.
  if (rowEntries_.empty() || root == nullptr || element->type != XML_ELEMENT_NODE || element->name == nullptr ||
      element->ns != nullptr || root->parent == nullptr || root->parent->type != XML_DOCUMENT_NODE) {
    return false;
  }
  const std::string_view name = reinterpret_cast<const char*>(element->name);
  return std::find(rowEntries_.begin(), rowEntries_.end(), name) != rowEntries_.end();
}

void EntryPaths::Hold(xmlNodePtr item, std::size_t link) {
  // Stored one higher, so that link 0 is not taken for an empty _private: link 0 is kept as 1 and
  // Give subtracts it again. Nothing else may use _private of these nodes while links are parked
  // there.
  item->_private = reinterpret_cast<void*>(static_cast<std::uintptr_t>(link) + 1);
  ++held_;
}

void EntryPaths::Give(xmlNodePtr entry, const PageLinks& links) {
  if (held_ == 0 || !IsRowEntry(entry)) return;
  // The entry and the elements below it, in document order.
  for (xmlNodePtr node = entry; node != nullptr;) {
    if (node->_private != nullptr) {
      const std::size_t link = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(node->_private) - 1);
      // Emptied as it is used, so giving the same entry again does not set its attributes twice.
      node->_private = nullptr;
      xmlSetProp(node, reinterpret_cast<const xmlChar*>("path"), reinterpret_cast<const xmlChar*>(links.At(link).c_str()));
    }
    // The next node is the first element child or, failing that, the next element sibling of the
    // node or of its nearest ancestor that has one. The climb stops at entry, so the entry's own
    // siblings are not touched, and a null next ends the loop. Going by pointers keeps deep trees
    // off the call stack.
    xmlNodePtr next = nullptr;
    for (xmlNodePtr child = node->children; child != nullptr && next == nullptr; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) next = child;
    }
    for (xmlNodePtr up = node; next == nullptr && up != entry; up = up->parent) {
      for (xmlNodePtr sibling = up->next; sibling != nullptr && next == nullptr; sibling = sibling->next) {
        if (sibling->type == XML_ELEMENT_NODE) next = sibling;
      }
    }
    node = next;
  }
}

PagePaths AddPathAttributes(xmlNodePtr root, PathRules rules, const std::string& upperName, const std::string& xmlFolder,
                            const MediumFiles& medium, const std::vector<std::string>& rowEntries) {
  PathWalk walk(rules, upperName, xmlFolder, medium, rowEntries);
  if (root != nullptr) walk.Walk(root);
  // Sorting waits until the walk has added its links; without it Contains would compare with them
  // one by one.
  walk.paths.links.Index();
  return std::move(walk.paths);
}

}  // namespace varnel::viewer
