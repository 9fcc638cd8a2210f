/*
 * Keeps a tree of named nodes, each of which may carry the file or folder it stands for. Parents
 * own their children through unique_ptr, so a node's address holds while the tree grows.
 * AddNodePath walks a path from a node, reuses what matches and adds the rest. A node must be in
 * its parent's list before AttachFileInfo is called on it, because its number is its place among
 * its siblings.
 */
#include "viewer/name_tree.h"

#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "viewer/medium_paths.h"

namespace varnel::viewer {

namespace {

// Components of a node path: separators of either kind, every "../" removed.
std::vector<std::string> SplitNodePath(std::string_view path) {
  // "..\A\B" becomes "../A/B" and then "A/B", giving the parts A and B; the separators must be
  // unified first or "..\" would not be removed.
  std::string text = platform::ReplaceAll(std::string(path), "\\", "/");
  return SplitAt(platform::ReplaceAll(text, "../", ""), '/');
}

void Collect(const std::vector<std::unique_ptr<NameNode>>& nodes, std::vector<NameNode*>* out) {
  for (const auto& node : nodes) {
    out->push_back(node.get());
    Collect(node->children, out);
  }
}

}  // namespace

std::string TFileInfo::FullPath() const {
  return std::string(platform::Trim(strPath)) + std::string(platform::Trim(strFileName));
}

int NameNode::Index() const {
  if (parent == nullptr) return 0;
  // A node is mostly asked just after it was added: a folder of many files is read in linear time.
  if (!parent->children.empty() && parent->children.back().get() == this) return static_cast<int>(parent->children.size() - 1);
  for (std::size_t i = 0; i < parent->children.size(); ++i) {
    if (parent->children[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

NameNode* NameTree::AddTop(std::string text) {
  roots_.push_back(std::make_unique<NameNode>());
  roots_.back()->text = std::move(text);
  return roots_.back().get();
}

NameNode* NameTree::AddChild(NameNode* parent, std::string text) {
  if (parent == nullptr) return AddTop(std::move(text));
  parent->children.push_back(std::make_unique<NameNode>());
  NameNode* node = parent->children.back().get();
  node->text = std::move(text);
  node->parent = parent;
  return node;
}

std::vector<NameNode*> NameTree::InOrder() const {
  std::vector<NameNode*> nodes;
  Collect(roots_, &nodes);
  return nodes;
}

std::size_t NameTree::Count() const { return InOrder().size(); }

// Each call flattens the whole tree, as Count does, so a loop over positions is better served by
// one InOrder result.
NameNode* NameTree::NodeAt(std::size_t position) const {
  const std::vector<NameNode*> nodes = InOrder();
  return position < nodes.size() ? nodes[position] : nullptr;
}

void AttachFileInfo(NameNode* node, std::string_view path) {
  TFileInfo info;
  info.intNo = node->parent ? node->Index() : 0;
  info.strFileName = platform::AnyFileNamePart(path);
  std::string folder = platform::AnyFolderPart(path);
  // The sibling before it mostly lies in the same folder.
  const NameNode* before = nullptr;
  if (node->parent != nullptr && info.intNo > 0) before = node->parent->children[static_cast<std::size_t>(info.intNo) - 1].get();
  if (before != nullptr && before->info && before->info->strPath == folder) {
    info.strPath = before->info->strPath;
  } else {
    info.strPath = SharedText(std::move(folder));
  }
  node->info = std::move(info);
}

NameNode* AddNodePath(NameTree& tree, NameNode* start, std::string_view path, std::string_view fullPath, bool stop,
                      bool append, std::string_view label) {
  // In an empty tree the path is not split: it becomes the text of one top node, unless a label
  // replaces it, and start is ignored.
  if (tree.Empty()) {
    NameNode* top = tree.AddTop(std::string(label.empty() ? path : label));
    AttachFileInfo(top, fullPath);
    return top;
  }
  NameNode* current = start != nullptr ? start : tree.First();
  for (const std::string& component : SplitNodePath(path)) {
    // A component that names the current node itself adds no level: "A/B" from a node with file
    // name A adds just B. With stop set the walk ends there, and B is not reached.
    if (current->info && platform::Trim(current->info->strFileName) == component) {
      if (stop) return current;
      continue;
    }
    NameNode* found = nullptr;
    for (const auto& child : current->children) {
      // The file name is compared too, because a label may have replaced the component as the
      // node's text.
      if (child->text == component || (child->info && platform::Trim(child->info->strFileName) == component)) {
        found = child.get();
        break;
      }
    }
    if (found == nullptr) {
      found = tree.AddChild(current, std::string(label.empty() ? std::string_view(component) : label));
      // With no fullPath a new node builds on its parent's path: below R\A, component B gives
      // R\A\B with append, and R\A without it.
      std::string nodePath =
          fullPath.empty() ? (current->info ? current->info->FullPath() : std::string()) : std::string(fullPath);
      if (append) nodePath = JoinPath(nodePath, component);
      AttachFileInfo(found, nodePath);
    }
    current = found;
  }
  return current;
}

std::vector<std::string> NodePathComponents(std::string_view path) {
  std::string text = platform::ReplaceAll(std::string(path), "\\", "/");
  text = platform::ReplaceAll(text, "../", "");
  if (!text.empty() && text.front() == '/') text.erase(0, 1);
  std::vector<std::string> parts = SplitNodePath(text);
  // Doubled or trailing separators leave no empty parts: "/A//B/" gives A and B.
  std::erase_if(parts, [](const std::string& p) { return p.empty(); });
  return parts;
}

std::vector<NameNode*> NameTreeAccess::Children(NameNode* node, bool) {
  std::vector<NameNode*> children;
  for (const auto& child : node->children) children.push_back(child.get());
  return children;
}

bool NameTreeAccess::Matches(const NameNode* node, std::string_view component) const {
  // The file name is compared and not the text shown, so a renamed node is still found.
  return node->info && platform::EqualsAsciiNoCase(platform::Trim(node->info->strFileName), component);
}

}  // namespace varnel::viewer
