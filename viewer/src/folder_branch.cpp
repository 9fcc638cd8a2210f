/*
 * Turns a branch rule into nodes of the name tree, by following the rule's element paths through
 * an XML document of the medium. AddFolderContents runs Build, which adds the folder's node, then
 * its listed files if asked, then the documents the XML names. Parsed documents are kept in
 * loaded_ and shared by the rules run through the same builder. A bad element path is thrown from
 * Select and ends the current rule with a message; nodes added before that stay in the tree.
 */
#include "viewer/folder_branch.h"

#include <stdexcept>

#include "platform/paths.h"
#include "platform/text_parts.h"
#include "viewer/messages.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {

namespace {

// An element path the parser cannot evaluate; ends the branch being built.
struct BadElementPath : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<xmlNodePtr> Select(xmlNodePtr context, const std::string& path) {
  Selection selection = SelectNodes(context, path);
  if (selection.failed) throw BadElementPath(selection.error);
  return std::move(selection.nodes);
}

xmlNodePtr SelectOne(xmlNodePtr context, const std::string& path) {
  const auto nodes = Select(context, path);
  return nodes.empty() ? nullptr : nodes.front();
}

// A rule's parallel lists may be shorter than its list of file name paths; a missing item reads as
// empty, which callers take as not set.
std::string At(const std::vector<std::string>& list, std::size_t i) { return i < list.size() ? list[i] : std::string(); }

bool IsBlank(std::string_view text) { return platform::Trim(text).empty(); }

// A title that is only blanks (full-width ones included) once its line breaks are gone
// does not replace the file's own name.
std::string TitleText(xmlNodePtr title) {
  std::string text = NodeText(title);
  text = platform::ReplaceAll(text, "\r", "");
  text = platform::ReplaceAll(text, "\n", "");
  if (IsBlank(platform::ReplaceAll(text, "\u3000", " "))) return {};
  return text;
}

// The group node text: the value, after the last component of the group path when asked.
std::string GroupText(const BranchRule& rule, const std::string& value) {
  // With group path "a/b" and value "X" the text is "b/X", which AddNodePath later splits into two
  // levels, X below b.
  if (rule.intGroupPrefix < 1) return value;
  return SplitAt(rule.strGroupPath, '/').back() + "/" + value;
}

}  // namespace

BranchBuilder::BranchBuilder(NameTree& tree, std::string rootPath)
    : tree_(tree), root_(std::move(rootPath)), medium_(root_) {}

xmlNodePtr BranchBuilder::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = loaded_.find(path);
  // A failed parse is stored as well, so a bad document is read once and gives null from then on.
  if (it == loaded_.end()) it = loaded_.emplace(path, LoadMediumXml(medium_, path).parsed).first;
  return it->second.ok() ? DocumentElement(it->second.document) : nullptr;
}

NameNode* BranchBuilder::AddGroupNodes(xmlNodePtr entry, const BranchRule& rule, NameNode* from, bool nested,
                                       const std::string& fileBase) {
  const auto groups = Select(entry, rule.strGroupPath);
  // Null tells Build to drop the entry. Groups that are all blank are another case: they give back
  // the starting node, and the entry is kept.
  if (groups.empty()) return nullptr;
  NameNode* node = from;
  for (xmlNodePtr group : groups) {
    const std::string value = NodeText(group);
    if (IsBlank(value)) continue;
    // Nested groups form a chain: values A and B put B below A. Otherwise both stand side by side
    // under the starting node, and the last one is returned to take the entry's files.
    node = AddNodePath(tree_, nested ? node : from, GroupText(rule, value), rule.intGroupPrefix == 2 ? fileBase : "",
                       true, false, "");
  }
  return node;
}

NameNode* BranchBuilder::AddFolderContents(NameNode* parent, std::string_view targetFolder, const BranchRule& rule) {
  try {
    Build(parent, targetFolder, rule);
  } catch (const BadElementPath& error) {
    PlainMessage(error.what());
  }
  return parent;
}

void BranchBuilder::Build(NameNode* parent, std::string_view targetFolder, const BranchRule& rule) {
  const std::vector<std::string> components = SplitAt(platform::ReplaceAll(rule.strFolderValue, "/", "\\"), '\\');
  // SplitAt gives at least one part even for empty text, so front() here and size() - 1 below are
  // valid.
  if (!targetFolder.empty() && components.front() != targetFolder) return;
  const std::string folderPath = JoinPath(root_, rule.strFolderValue);
  if (!medium_.IsFolder(folderPath)) return;

  std::string nodePath;
  // Without blnWholePath the last component gets no node of its own: "A/B/C" is passed on as
  // "A\B".
  const std::size_t parts = rule.blnWholePath ? components.size() : components.size() - 1;
  for (std::size_t i = 0; i < parts; ++i) nodePath += (i ? "\\" : "") + components[i];
  NameNode* folderNode =
      AddNodePath(tree_, parent, nodePath, folderPath, rule.intGroupMode > 0, false, rule.strFolderLabel);

  if (rule.blnListFiles) {
    for (const platform::DirEntry& entry : platform::ListDirectory(*medium_.Find(folderPath))) {
      // Subfolders get a node here as well as files. With no full path given and append set, a new
      // node's path is that of folderNode plus the entry's name.
      AddNodePath(tree_, folderNode, entry.name, "", false, true, "");
    }
  }

  xmlNodePtr document = Load(rule.strXmlPath);
  if (document == nullptr) return;

  std::string basePath = folderPath;
  NameNode* entryNode = folderNode;
  if (!rule.strSubFolderPath.empty()) {
    const std::string value = NodeText(SelectOne(document, rule.strSubFolderPath));
    if (!value.empty()) {
      // Just the last component counts: "X/Y" leads to the folder Y directly below folderPath.
      const std::string sub = SplitAt(value, '/').back();
      basePath = JoinPath(folderPath, sub);
      entryNode = tree_.AddChild(folderNode, rule.strSubFolderLabel.empty() ? sub : rule.strSubFolderLabel);
      AttachFileInfo(entryNode, basePath);
    }
  }

  if (rule.blnShowXml) AttachFileInfo(tree_.AddChild(folderNode, rule.strXmlLabel), rule.strXmlPath);

  // One file element's document: a node when the file is there, under its title.
  const auto addFile = [&](xmlNodePtr entry, NameNode* under, const std::string& fileBase, std::size_t k,
                           const std::string& name, bool grouped) {
    // The index k picks the item of each per-name list that belongs to arrFileNamePaths[k].
    std::string rel = name;
    NameNode* fileParent = under;
    const std::string fixed = At(rule.arrFixedSubFolders, k);
    if (!fixed.empty()) {
      fileParent = AddNodePath(tree_, under, fixed, "", false, true, At(rule.arrFixedSubFolderLabels, k));
      // With fixed folder "SUB" and name "a.pdf", rel becomes SUB, a separator and a.pdf; it
      // serves for the lookup and is also the label when no title replaces it.
      rel = fixed + kSep + name;
    }
    const std::string filePath = JoinPath(fileBase, rel);
    // A document that is no file of the medium still has its entry, which tells why it
    // cannot be opened.
    const EntryKind kind = medium_.Look(filePath).kind;
    if (kind == EntryKind::Absent || kind == EntryKind::Folder) return;
    std::string label = rel;
    const std::string titlePath = At(rule.arrFileLabelPaths, k);
    if (entry != nullptr && !titlePath.empty()) {
      if (xmlNodePtr title = SelectOne(entry, titlePath)) {
        const std::string text = TitleText(title);
        if (!text.empty()) label = text;
      }
    }
    // In mode 3 the document is entered once under each group value, below entryNode instead of
    // the entry's own subfolder node. The return holds even when no group has a usable value, so
    // such a document gets no node.
    if (grouped && rule.intGroupMode == 3 && !rule.strGroupPath.empty()) {
      for (xmlNodePtr group : Select(entry, rule.strGroupPath)) {
        const std::string value = NodeText(group);
        if (IsBlank(value)) continue;
        NameNode* groupNode = AddNodePath(tree_, entryNode, GroupText(rule, value), "", false, false, "");
        AttachFileInfo(tree_.AddChild(groupNode, label), filePath);
      }
      return;
    }
    AttachFileInfo(tree_.AddChild(fileParent, label), filePath);
  };

  // With no entry path the names are selected from the document's root element, and the files go
  // in without titles or groups.
  if (rule.strEntryPath.empty()) {
    for (std::size_t k = 0; k < rule.arrFileNamePaths.size(); ++k) {
      for (xmlNodePtr element : Select(document, rule.arrFileNamePaths[k])) {
        const std::string name = NodeText(element);
        if (!name.empty()) addFile(nullptr, entryNode, basePath, k, name, false);
      }
    }
    return;
  }

  for (xmlNodePtr entry : Select(document, rule.strEntryPath)) {
    NameNode* node = entryNode;
    std::string fileBase = basePath;
    // Mode 1 puts the groups above the entry's subfolders, so it runs before they are walked; mode
    // 2 chains them below the subfolders and runs after.
    if (rule.intGroupMode == 1 && !rule.strGroupPath.empty()) {
      node = AddGroupNodes(entry, rule, entryNode, false, fileBase);
      if (node == nullptr) continue;
    }
    std::string subPath;
    for (std::size_t i = 0; i < rule.arrSubFolderNamePaths.size(); ++i) {
      const std::string level = NodeText(SelectOne(entry, rule.arrSubFolderNamePaths[i]));
      if (level.empty()) continue;
      // Levels "A" and "B" lead to folderPath\A and then folderPath\A\B. The path starts from
      // folderPath, so a level found here takes the place of basePath. A level that is no folder
      // on the medium still lengthens the path but gets no node.
      subPath = subPath.empty() ? level : subPath + kSep + level;
      fileBase = JoinPath(folderPath, subPath);
      if (rule.blnShowSubFolders && medium_.IsFolder(fileBase)) {
        const std::string labelPath = At(rule.arrSubFolderLabelPaths, i);
        const std::string label = labelPath.empty() ? std::string() : NodeText(SelectOne(entry, labelPath));
        node = AddNodePath(tree_, node, level, "", false, true, label);
      }
    }
    if (rule.intGroupMode == 2 && !rule.strGroupPath.empty()) {
      node = AddGroupNodes(entry, rule, node, true, fileBase);
      if (node == nullptr) continue;
    }
    for (std::size_t k = 0; k < rule.arrFileNamePaths.size(); ++k) {
      for (xmlNodePtr element : Select(entry, rule.arrFileNamePaths[k])) {
        const std::string name = NodeText(element);
        if (!name.empty()) addFile(entry, node, fileBase, k, name, true);
      }
    }
  }
}

}  // namespace varnel::viewer
