#pragma once
// The viewer's logic behind its window: the medium shown, the two choice lists, both
// trees and the page in the browser, and every reaction of the window's controls.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/explorer_tree.h"
#include "viewer/file_identity.h"
#include "viewer/name_tree.h"
#include "viewer/viewer_screen.h"
#include "viewer/viewer_tables.h"
#include "viewer/xml_display.h"

namespace varnel::viewer {

struct ViewerState {
  std::string strRootPath;
  std::string strFamily;
  std::string strIndexFilePath;
  std::string strTreeRootPath;
  bool blnFirstActivate = true;
  bool blnLoading = false;
  std::string strCurFolderName;
  int intMediaNo = 0;
  std::string strXmlFolder;
  bool blnXmlChoiceBusy = false;
};

class Viewer {
 public:
  Viewer(ViewerScreen& screen, std::filesystem::path programFolder, std::string rootPath, std::string family);

  const ViewerState& State() const { return state_; }
  const ChoiceLists& Lists() const { return lists_; }
  const NameTree& Names() const { return names_; }
  ExplorerTree* Explorer() { return explorer_.get(); }
  bool ExplorerViewActive() const { return explorerView_; }

  // The first activation of the main window.
  void FirstActivate();
  // The medium dialog: a drive's root (ending with a separator) after its checks, or a
  // management file picked through "参照". True closes the dialog.
  bool AcceptDriveRoot(const std::string& root);
  bool AcceptIndexFile(const std::string& file);

  void FolderChosen(int index);  // ComboBox1
  void XmlChosen(int index);     // ComboBox2

  // Selections show management XMLs; only an explicit activation (double click, Enter)
  // opens another document, and a program on the medium is never started.
  void NameNodeSelected(const NameNode* node);
  void NameNodeActivated(const NameNode* node);
  void ExplorerNodeSelected(ExplorerNode* node);
  void ExplorerNodeActivated(ExplorerNode* node);
  // A link of the page that was clicked; only the documents the page was made with open.
  void LinkActivated(const std::filesystem::path& target);

  // The switch button between the two trees.
  void SwitchDisplay(bool toggle);
  const std::string& SwitchCaption() const { return switchCaption_; }

 private:
  void ShowMedium();
  bool LoadList();
  void DspTree(const std::string& targetFolder);
  void CreateTreeView(const std::string& rootPath, const std::string& rootName);
  // A management file's page; the page shown already of the same file, unchanged since (its
  // size, time and bytes), is not made again.
  void ViewXMLFileOnBrowser(const std::string& path);
  // The page shown, unless it is the very page the browser shows already (the same file of
  // the same bytes, as when a double-click shows again what its first click showed): that
  // one stays as it stands, and the browser does not draw it afresh. drawn: the screen drew it
  // already, as it was written.
  void ShowPage(const DisplayPage& page, bool drawn = false);
  void ClearPage();
  // An XML that is no management file of the medium's kind: its text, never validated.
  void ViewTextOnBrowser(const std::string& path);
  // A text file of the medium besides XML in the page; false when it is left to its opener.
  bool ViewTextFileOnBrowser(const std::string& path);
  void SyncXmlChoice(const std::string& path);
  const NameNode* SelectNameNode(const std::string& path, bool select);
  const ExplorerNode* SelectExplorerNode(const std::string& path, bool select);
  void ShowDocument(const std::string& path, bool activated);
  void ActivateEntry(const std::string& path);
  void OpenOnMedium(const std::filesystem::path& file);
  std::string RelativeToRoot(const std::string& path) const;

  ViewerScreen& screen_;
  std::filesystem::path programFolder_;
  ViewerState state_;
  ChoiceLists lists_;
  std::vector<TXmlFolderInfo> xmlFolders_;
  NameTree names_;
  std::unique_ptr<ExplorerTree> explorer_;
  int folderChoice_ = -1;
  bool nameTreeShown_ = true;
  bool explorerView_ = false;
  std::string switchCaption_;
  const NameNode* selectedName_ = nullptr;
  const ExplorerNode* selectedExplorer_ = nullptr;
  PageLinks links_;               // the documents of the page shown, as its links name them
  DisplayPage shown_;             // the page the browser shows (its links aside); none: empty
  // What the page shown was made of, when it is a management file's page: the file as it read
  // then and what the page's making took besides.
  struct PageSource {
    FileIdentity file;
    FolderTimes folders;  // of the medium, whose documents the page links to or finds missing
    std::string rootPath;
    std::string xmlFolder;
    std::string listKind;
    bool operator==(const PageSource&) const = default;
  };
  std::optional<PageSource> shownSource_;
};

}  // namespace varnel::viewer
