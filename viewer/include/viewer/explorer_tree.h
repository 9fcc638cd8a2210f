#pragma once
// The explorer view of a medium: the folders and files below a root folder as the file
// system has them, listed when a folder is first opened.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::viewer {

struct ExplorerNode {
  std::string text;             // the name on disk; the root's is given
  std::filesystem::path path;   // where it is
  bool isFolder = false;
  bool listed = false;          // children read
  ExplorerNode* parent = nullptr;
  std::vector<std::unique_ptr<ExplorerNode>> children;
};

class ExplorerTree {
 public:
  // Rooted at a folder; its children are listed at once.
  ExplorerTree(const std::filesystem::path& rootFolder, std::string rootText);
  ExplorerNode* Root() { return root_.get(); }
  // The children of a node, listed on first use: folders first, then files, each by name;
  // hidden entries left out; a link is shown but not entered.
  const std::vector<std::unique_ptr<ExplorerNode>>& Children(ExplorerNode* node);
  // The first listed node, in tree order, whose text contains every part given.
  ExplorerNode* FirstListedContaining(std::string_view part, std::string_view also = {});

 private:
  std::unique_ptr<ExplorerNode> root_;
};

// Access of the explorer tree for FindNodeByPath: a node matches by its text.
struct ExplorerTreeAccess {
  ExplorerTree& tree;
  std::vector<ExplorerNode*> Children(ExplorerNode* node, bool expand);
  bool Matches(const ExplorerNode* node, std::string_view component) const;
};

}  // namespace varnel::viewer
