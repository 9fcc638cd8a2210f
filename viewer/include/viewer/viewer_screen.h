#pragma once
// What the viewer's logic asks of its window. The Qt window implements it; tests fake it.
// Calls that select a node run the tree's own selection reaction (the window calls back
// Viewer::NameNodeSelected or Viewer::ExplorerNodeSelected), as a user's selection would.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::viewer {

struct NameNode;
struct ExplorerNode;

class ViewerScreen {
 public:
  virtual ~ViewerScreen() = default;

  virtual void SetBusy(bool busy) = 0;  // hourglass cursor
  virtual void ShowMediumDialog() = 0;  // modal; the dialog calls back the Viewer

  // The two choice lists and the notice; setting an item never runs its reaction.
  virtual void SetFolderChoices(const std::vector<std::string>& items) = 0;
  virtual void SetXmlChoices(const std::vector<std::string>& items) = 0;
  virtual void ShowFolderChoice(int index) = 0;
  virtual void ShowXmlChoice(int index) = 0;  // -1: no item
  virtual void SetNotice(const std::string& text) = 0;

  // The medium's controls: the lists, the number and path fields, the switch and both trees.
  virtual void ShowMediumControls() = 0;
  virtual void HideMediumFields() = 0;  // the number and path fields
  virtual void SetMediaNo(const std::string& text) = 0;
  virtual void ShowMediaNo(bool visible) = 0;
  virtual void SetFilePath(const std::string& path) = 0;

  // The management-name tree (the Viewer owns its nodes).
  virtual void NameTreeRebuilt() = 0;
  virtual void SelectNameNode(const NameNode* node) = 0;  // null clears the selection
  virtual void ExpandFirstNameNodeOnly() = 0;
  virtual void ShowNameTree() = 0;                               // the tree, not the message
  virtual void ShowNameTreeMessage(const std::string& text) = 0;  // the message, not the tree

  // The explorer tree (the Viewer owns it; replaced at every rebuild).
  virtual void ExplorerTreeRebuilt() = 0;
  virtual void SelectExplorerNode(const ExplorerNode* node) = 0;

  // Which tree is shown, and the switch button's caption.
  virtual void ShowView(bool explorer, const std::string& switchCaption) = 0;

  // The browser: a page shown enables the print preview; clearing hides the pane.
  virtual void ShowPage(const std::filesystem::path& page) = 0;
  virtual void ClearPage() = 0;
  // A page drawn while it is written, so the browser reads it as the transform makes it:
  // BeginPage before its first byte (false: this screen waits for ShowPage), FeedPage with each
  // chunk as the file gets it, EndPage once the file stands whole (true) or its making failed
  // (false: the page shown before stands again, nothing of the new one). Nothing of the user's
  // acts in between.
  virtual bool BeginPage(const std::filesystem::path& page) = 0;
  virtual void FeedPage(std::string_view bytes) = 0;
  virtual void EndPage(bool whole) = 0;

  // Opens a document with the program associated with its type.
  virtual void OpenDocument(const std::filesystem::path& file) = 0;
};

}  // namespace varnel::viewer
