#pragma once
// A screen for the Viewer that records what it is told, and runs the trees' selection
// reactions as the window's trees do.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/viewer.h"
#include "viewer/viewer_screen.h"

namespace varnel::viewer::testing {

class FakeScreen : public ViewerScreen {
 public:
  Viewer* viewer = nullptr;
  std::vector<std::string> folderChoices, xmlChoices;
  int folderChoice = -1, xmlChoice = -1;
  std::string notice, mediaNo, filePath, nameMessage;
  bool dialogShown = false, mediumControls = false, explorerShown = false;
  const NameNode* selectedName = nullptr;
  const ExplorerNode* selectedExplorer = nullptr;
  std::vector<std::filesystem::path> pages, opened;

  void SetBusy(bool) override {}
  void ShowMediumDialog() override { dialogShown = true; }
  void SetFolderChoices(const std::vector<std::string>& items) override { folderChoices = items; }
  void SetXmlChoices(const std::vector<std::string>& items) override { xmlChoices = items; }
  void ShowFolderChoice(int index) override { folderChoice = index; }
  void ShowXmlChoice(int index) override { xmlChoice = index; }
  void SetNotice(const std::string& text) override { notice = text; }
  void ShowMediumControls() override { mediumControls = true; }
  void HideMediumFields() override {}
  void SetMediaNo(const std::string& text) override { mediaNo = text; }
  void ShowMediaNo(bool) override {}
  void SetFilePath(const std::string& path) override { filePath = path; }
  void NameTreeRebuilt() override { selectedName = nullptr; }
  // A selection runs the tree's reaction, as the window's tree does.
  void SelectNameNode(const NameNode* node) override {
    if (node == selectedName) return;
    selectedName = node;
    viewer->NameNodeSelected(node);
  }
  void ExpandFirstNameNodeOnly() override {}
  void ShowNameTree() override { nameMessage.clear(); }
  void ShowNameTreeMessage(const std::string& text) override { nameMessage = text; }
  void ExplorerTreeRebuilt() override { selectedExplorer = nullptr; }
  void SelectExplorerNode(const ExplorerNode* node) override {
    if (node == selectedExplorer) return;
    selectedExplorer = node;
    viewer->ExplorerNodeSelected(const_cast<ExplorerNode*>(node));
  }
  void ShowView(bool explorer, const std::string&) override { explorerShown = explorer; }
  void ShowPage(const std::filesystem::path& page) override { pages.push_back(page); }
  // With drawsWhileWritten, a page handed over as it is written is kept in drawing (its bytes)
  // and, once ended, in drawn (whole) or failed.
  bool drawsWhileWritten = false;
  std::filesystem::path drawingPage;
  std::string drawing;
  std::vector<std::filesystem::path> drawn, failed;
  bool BeginPage(const std::filesystem::path& page) override {
    if (!drawsWhileWritten) return false;
    drawingPage = page;
    drawing.clear();
    return true;
  }
  void FeedPage(std::string_view bytes) override { drawing += bytes; }
  void EndPage(bool whole) override { (whole ? drawn : failed).push_back(drawingPage); }
  void ClearPage() override {}
  void OpenDocument(const std::filesystem::path& file) override { opened.push_back(file); }
};

}  // namespace varnel::viewer::testing
