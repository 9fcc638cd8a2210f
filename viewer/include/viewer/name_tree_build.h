#pragma once
// Builds the management-name tree of a medium, or of one chosen folder, from its
// management file: the medium and management-file nodes, one set of branches per folder
// element, then the fixed display names of the folder-name table.
#include <optional>
#include <string>
#include <vector>

#include "viewer/name_tree.h"
#include "viewer/viewer_tables.h"

namespace varnel::viewer {

struct NameTreeRequest {
  std::string rootPath;
  std::string indexFilePath;
  std::string targetFolder;   // empty: the whole medium
  std::string listKind;
  std::string standardEdition;
  std::vector<TFolderNameInfo> folderNames;
  bool folderChosen = false;  // the folder list shows an item other than its first
};

struct NameTreeOutcome {
  std::optional<std::string> mediaNoText;              // number "/" total, when the file gives both
  std::optional<int> intMediaNo;                       // 0 when the number is not an integer
  std::optional<std::vector<TXmlFolderInfo>> folders;  // the folder elements, when read
};

// Fills an empty tree; shows "管理ファイルに問題があり表示できません。" when the file does not load.
NameTreeOutcome BuildNameTree(NameTree& tree, const NameTreeRequest& request);

// The label of the management file's node: by the table kind's last letter.
std::string IndexNodeLabel(const std::string& listKind);

}  // namespace varnel::viewer
