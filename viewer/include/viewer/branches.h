#pragma once
// What the management-name tree shows of each kind of folder the management file declares:
// one or more branch descriptions per folder kind, built by AddFolderContents.
#include <string>
#include <vector>

namespace varnel::viewer {

struct BranchRule {
  std::string strFolderValue;   // relative to the root, "/" or "\" between components
  std::string strFolderLabel;
  bool blnWholePath = true;
  bool blnListFiles = false;
  std::string strXmlPath;       // full path; empty: none
  std::string strXmlLabel;
  bool blnShowXml = false;
  std::string strSubFolderPath;
  std::string strSubFolderLabel;
  std::string strEntryPath;
  std::string strGroupPath;
  int intGroupMode = -1;        // -1 none; 1 before sub-folders; 2 after them; 3 per file
  int intGroupPrefix = 0;
  std::vector<std::string> arrSubFolderNamePaths;
  std::vector<std::string> arrSubFolderLabelPaths;
  bool blnShowSubFolders = false;
  std::vector<std::string> arrFileNamePaths;
  std::vector<std::string> arrFileLabelPaths;
  std::vector<std::string> arrFixedSubFolders;
  std::vector<std::string> arrFixedSubFolderLabels;
};

// A folder element of the management file: its kind (the element's name less its last
// character) and its value with the "/"-separated components p1 and p2.
struct FolderElement {
  std::string kind;
  std::string value;
  std::string p1;
  std::string p2;
};
FolderElement MakeFolderElement(const std::string& elementName, const std::string& value);

// The branches of one folder element, in the order they are built; none for a kind the
// viewer does not know.
std::vector<BranchRule> BranchesFor(const FolderElement& folder, const std::string& rootPath,
                                    const std::string& listKind, const std::string& standardEdition);

}  // namespace varnel::viewer
