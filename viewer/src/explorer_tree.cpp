/*
 * Builds a tree of folders and files from the disk, one folder level at a time. The constructor
 * makes the root and lists it at once; a deeper folder is read when Children is first called on
 * it, and its nodes then stay in the tree. Searches see just what has been listed so far, so their
 * result depends on which folders were opened before.
 */
#include "viewer/explorer_tree.h"

#include "platform/paths.h"
#include "platform/upper_case.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

ExplorerNode* Search(ExplorerNode* node, std::string_view part, std::string_view also) {
  // Both texts must occur in the same node's text; a parent is tested before its children.
  if (node->text.find(part) != std::string::npos && node->text.find(also) != std::string::npos) return node;
  for (const auto& child : node->children) {
    if (ExplorerNode* found = Search(child.get(), part, also)) return found;
  }
  return nullptr;
}

}  // namespace

ExplorerTree::ExplorerTree(const fs::path& rootFolder, std::string rootText) : root_(std::make_unique<ExplorerNode>()) {
  root_->text = std::move(rootText);
  root_->path = rootFolder;
  root_->isFolder = true;
  Children(root_.get());
}

const std::vector<std::unique_ptr<ExplorerNode>>& ExplorerTree::Children(ExplorerNode* node) {
  if (node->listed || !node->isFolder) return node->children;
  // Set before the read, so a folder that turns out empty is not read again at the next call.
  node->listed = true;
  std::vector<std::unique_ptr<ExplorerNode>> files;
  for (const platform::DirEntry& entry : platform::ListDirectory(node->path)) {
    if (entry.name.starts_with(".")) continue;
    auto child = std::make_unique<ExplorerNode>();
    child->text = entry.name;
    child->path = node->path / fs::path(std::u8string(entry.name.begin(), entry.name.end()));
    child->isFolder = entry.isDirectory;
    child->parent = node;
    (child->isFolder ? node->children : files).push_back(std::move(child));
  }
  // Folders went straight into the node, so the files end up after them.
  for (auto& file : files) node->children.push_back(std::move(file));
  return node->children;
}

ExplorerNode* ExplorerTree::FirstListedContaining(std::string_view part, std::string_view also) {
  return Search(root_.get(), part, also);
}

std::vector<ExplorerNode*> ExplorerTreeAccess::Children(ExplorerNode* node, bool expand) {
  std::vector<ExplorerNode*> children;
  // Without expand the disk is left alone, and a folder not yet listed gives an empty result.
  const auto& list = expand ? tree.Children(node) : node->children;
  for (const auto& child : list) children.push_back(child.get());
  return children;
}

bool ExplorerTreeAccess::Matches(const ExplorerNode* node, std::string_view component) const {
  return platform::EqualsAsciiNoCase(node->text, component);
}

}  // namespace varnel::viewer
