#pragma once
// Builds one branch of the management-name tree from its description: the folder node,
// the entries of the folder on disk, the management XML's node and the documents it lists.
#include <libxml/tree.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/xml.h"
#include "viewer/branches.h"
#include "viewer/medium_paths.h"
#include "viewer/name_tree.h"

namespace varnel::viewer {

class BranchBuilder {
 public:
  BranchBuilder(NameTree& tree, std::string rootPath);
  // Builds the branch under parent (none: at the top of the tree) and returns parent.
  // An element path that cannot be evaluated ends the branch with its text in a message.
  NameNode* AddFolderContents(NameNode* parent, std::string_view targetFolder, const BranchRule& rule);

 private:
  void Build(NameNode* parent, std::string_view targetFolder, const BranchRule& rule);
  // The nodes of an entry's group values, each from `from` or, nested, under the one before;
  // the last of them (from itself when all are blank), null when the entry has none.
  NameNode* AddGroupNodes(xmlNodePtr entry, const BranchRule& rule, NameNode* from, bool nested,
                          const std::string& fileBase);
  // The document element of a management XML that loads, null otherwise; each file is
  // loaded once per build.
  xmlNodePtr Load(const std::string& path);

  NameTree& tree_;
  std::string root_;
  MediumFiles medium_;
  std::map<std::string, platform::XmlParseResult> loaded_;
};

}  // namespace varnel::viewer
