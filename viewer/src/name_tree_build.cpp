/*
 * Builds the name tree of a medium from its index XML. BuildNameTree puts up the root and index
 * nodes when no single folder was asked for, then hands the rules of each wanted folder element to
 * one BranchBuilder, so a document parsed for one rule serves the next. Fixed display names come
 * last, since they are written onto nodes that must already exist. An index that fails to parse
 * brings a message; one without its media number or total ends quietly.
 */
#include "viewer/name_tree_build.h"

#include "platform/int_text.h"
#include "platform/text_parts.h"
#include "viewer/branches.h"
#include "viewer/folder_branch.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {

namespace {

// Renames the nodes of folders that have a fixed display name. A row whose KanrenNo is
// above "1" counts only while the nearest "1" row before it named an existing path.
void ApplyFixedNames(NameTree& tree, const NameTreeRequest& request) {
  const MediumFiles medium(request.rootPath);
  NameTreeAccess access;
  bool related = false;
  for (const TFolderNameInfo& entry : request.folderNames) {
    // The comparison is by text, and an empty KanrenNo is neither above nor equal to "1", so such
    // a row depends on its own path alone.
    if (entry.KanrenNo > "1" && !related) continue;
    const std::string path = JoinPath(request.rootPath, entry.FolderPath);
    if (entry.KanrenNo == "1") {
      related = false;
      if (!medium.Exists(path)) continue;
      related = true;
    }
    if (!medium.Exists(path)) continue;
    NameNode* node = FindNodeByPath(tree.First(), false, entry.FolderPath, request.folderChosen, access);
    // A node is renamed just when its full path also holds the row's folder path. The text alone
    // changes; the file info stays, so later rows can still find the node by it.
    if (node != nullptr && node->info &&
        node->info->FullPath().find(NativeSeparators(entry.FolderPath)) != std::string::npos) {
      node->text = entry.FixedName;
    }
  }
}

}  // namespace

std::string IndexNodeLabel(const std::string& listKind) {
  if (listKind.ends_with("C")) return "工事管理ファイル";
  if (listKind.ends_with("D")) return "業務管理ファイル";
  return {};
}

NameTreeOutcome BuildNameTree(NameTree& tree, const NameTreeRequest& request) {
  NameTreeOutcome outcome;
  const MediumFiles medium(request.rootPath);
  const platform::XmlParseResult parsed = LoadMediumXml(medium, request.indexFilePath).parsed;
  if (!parsed.ok()) {
    PlainMessage(kBadManagementFile);
    return outcome;
  }
  xmlNodePtr document = DocumentElement(parsed.document);
  const std::string number = SelectText(document, "基礎情報/メディア番号");
  const std::string total = SelectText(document, "基礎情報/メディア総枚数");
  if (number.empty() || total.empty()) return outcome;
  outcome.mediaNoText = number + "/" + total;
  outcome.intMediaNo = platform::ParseInt(platform::Trim(number)).value_or(0);

  xmlNodePtr basics = SelectNode(document, "基礎情報");
  if (basics == nullptr) return outcome;
  std::vector<std::string> folderElements;
  for (xmlNodePtr child = basics->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && NameOf(child).find("フォルダ名") != std::string::npos) {
      folderElements.push_back(NameOf(child));
    }
  }

  // Stays null when one folder is asked for; in an empty tree the first AddNodePath then makes the
  // top node.
  NameNode* parent = nullptr;
  if (request.targetFolder.empty()) {
    parent = tree.AddTop(kMediumRootName);
    AttachFileInfo(parent, request.rootPath);
    AttachFileInfo(tree.AddChild(parent, IndexNodeLabel(request.listKind)), request.indexFilePath);
  }

  BranchBuilder builder(tree, request.rootPath);
  std::vector<TXmlFolderInfo> folders;
  for (const std::string& name : folderElements) {
    const std::string value = SelectText(document, "基礎情報/" + name);
    if (value.empty()) continue;
    const FolderElement folder = MakeFolderElement(name, value);
    // Recorded before the target check, so the outcome also lists folders that get no nodes.
    folders.push_back({value, folder.kind});
    if (!request.targetFolder.empty() && folder.p1 != request.targetFolder) continue;
    for (const BranchRule& branch : BranchesFor(folder, request.rootPath, request.listKind, request.standardEdition)) {
      builder.AddFolderContents(parent, request.targetFolder, branch);
    }
  }
  outcome.folders = std::move(folders);
  ApplyFixedNames(tree, request);
  return outcome;
}

}  // namespace varnel::viewer
