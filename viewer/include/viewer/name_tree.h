#pragma once
// The management-name tree as plain data: nodes with their file information, the node
// operations the branch builder uses, and the path search both trees share.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::viewer {

// A text held once for many nodes: the files of one folder (a photo folder has tens of
// thousands) share their folder's.
class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  operator std::string_view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
  friend bool operator==(const SharedText& a, std::string_view b) { return std::string_view(a) == b; }

 private:
  std::shared_ptr<const std::string> text_;
};

struct TFileInfo {
  int intNo = 0;            // index among the siblings when attached
  std::string strFileName;  // file-name part of the node's path; empty for a root
  SharedText strPath;       // folder part, ending with a separator
  std::string FullPath() const;  // trimmed strPath + trimmed strFileName
};

struct NameNode {
  std::string text;
  std::optional<TFileInfo> info;
  NameNode* parent = nullptr;
  std::vector<std::unique_ptr<NameNode>> children;
  int Index() const;  // among its siblings (or the top nodes)
};

// A forest: the whole medium has one top node, one chosen folder may have several.
class NameTree {
 public:
  bool Empty() const { return roots_.empty(); }
  NameNode* First() const { return roots_.empty() ? nullptr : roots_.front().get(); }
  const std::vector<std::unique_ptr<NameNode>>& Roots() const { return roots_; }
  NameNode* AddTop(std::string text);
  NameNode* AddChild(NameNode* parent, std::string text);
  void Clear() { roots_.clear(); }
  std::size_t Count() const;
  // The node at a position in tree order (top nodes and their subtrees, depth first).
  NameNode* NodeAt(std::size_t position) const;
  // Every node in tree order.
  std::vector<NameNode*> InOrder() const;

 private:
  std::vector<std::unique_ptr<NameNode>> roots_;
};

// Gives a node its file information from a path.
void AttachFileInfo(NameNode* node, std::string_view path);

// The node that stands for the last component of a relative path, creating missing nodes.
NameNode* AddNodePath(NameTree& tree, NameNode* start, std::string_view path, std::string_view fullPath, bool stop,
                      bool append, std::string_view label);

// The components FindNodeByPath walks: "\" as "/", every "../" and one leading "/" removed.
std::vector<std::string> NodePathComponents(std::string_view path);

// Finds a node by a relative path, component by component, from a start node. With
// startItself the first component is compared with the start node before its children.
// Names compare without regard to letter case, as on the media's home system.
template <class Node, class Access>
Node* FindNodeByPath(Node* start, bool expand, std::string_view path, bool startItself, Access& access) {
  if (start == nullptr) return nullptr;
  Node* current = start;
  const std::vector<std::string> components = NodePathComponents(path);
  if (components.empty()) return nullptr;
  for (std::size_t i = 0; i < components.size(); ++i) {
    std::vector<Node*> candidates;
    if (i == 0 && startItself) candidates.push_back(start);
    for (Node* child : access.Children(current, expand)) candidates.push_back(child);
    Node* match = nullptr;
    for (Node* candidate : candidates) {
      if (expand) access.Children(candidate, true);
      if (access.Matches(candidate, components[i])) {
        match = candidate;
        break;
      }
    }
    if (match == nullptr) return nullptr;
    current = match;
  }
  return current;
}

// Access of the management-name tree for FindNodeByPath: a node matches by its file name.
struct NameTreeAccess {
  std::vector<NameNode*> Children(NameNode* node, bool expand);
  bool Matches(const NameNode* node, std::string_view component) const;
};

}  // namespace varnel::viewer
