#pragma once
// The viewer's main window (form frmMain): buttons, the two choice lists, the medium number and path, the
// explorer tree, the management-name tree (or its message) and the browser. It mirrors the
// Viewer's trees and hands every user action to it.
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "items_on_demand.h"
#include "viewer/viewer_screen.h"

class QFileIconProvider;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineProfile;
class QWebEngineView;
class QCloseEvent;

namespace varnel::viewer {

class ChoiceList;
class PageStreamer;
class Viewer;

class ViewerWindow : public QWidget, public ViewerScreen {
 public:
  explicit ViewerWindow(QWidget* parent = nullptr);
  ~ViewerWindow() override;

  void SetViewer(Viewer* viewer) { viewer_ = viewer; }
  std::function<void()> onOpenMediumDialog;  // "開く" and the first activation without a medium

  void SetBusy(bool busy) override;
  void ShowMediumDialog() override;
  void SetFolderChoices(const std::vector<std::string>& items) override;
  void SetXmlChoices(const std::vector<std::string>& items) override;
  void ShowFolderChoice(int index) override;
  void ShowXmlChoice(int index) override;
  void SetNotice(const std::string& text) override;
  void ShowMediumControls() override;
  void HideMediumFields() override;
  void SetMediaNo(const std::string& text) override;
  void ShowMediaNo(bool visible) override;
  void SetFilePath(const std::string& path) override;
  void NameTreeRebuilt() override;
  void SelectNameNode(const NameNode* node) override;
  void ExpandFirstNameNodeOnly() override;
  void ShowNameTree() override;
  void ShowNameTreeMessage(const std::string& text) override;
  void ExplorerTreeRebuilt() override;
  void SelectExplorerNode(const ExplorerNode* node) override;
  void ShowView(bool explorer, const std::string& switchCaption) override;
  void ShowPage(const std::filesystem::path& page) override;
  void ClearPage() override;
  bool BeginPage(const std::filesystem::path& page) override;
  void FeedPage(std::string_view bytes) override;
  void EndPage(bool whole) override;
  void OpenDocument(const std::filesystem::path& file) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The items of nodes (the children of one node, or the top nodes), at the end of parent's
  // children or of the tree's top items.
  void AddNameItems(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<NameNode>>& nodes);
  void ListNameItem(QTreeWidgetItem* item);
  QTreeWidgetItem* AddExplorerItem(QTreeWidgetItem* parent, ExplorerNode* node);
  void ListExplorerItem(QTreeWidgetItem* item);
  void PrintPreview();

  Viewer* viewer_ = nullptr;
  int busy_ = 0;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
  QPushButton* bitBtn3_;
  QLabel* lblSwitchingDisplay_;
  QPushButton* btbSwitchingDisplay_;
  QLabel* label1_;
  QLabel* label2_;
  ChoiceList* comboBox1_;
  ChoiceList* comboBox2_;
  QLabel* lblTitleMediaNo_;
  QLineEdit* edtMediaNo_;
  QLabel* lblTitleFilePath_;
  QLineEdit* edtFileName_;
  QLabel* label4_;
  QWidget* panel2_;
  QTreeWidget* shellTreeView1_;
  QWidget* panel4_;
  QStackedWidget* nameStack_;
  QTreeWidget* treeView2_;
  QPlainTextEdit* memMessage_;
  QWidget* panel6_;
  QWebEngineProfile* profile_;
  QWebEngineView* webBrowser1_;
  std::unique_ptr<PageStreamer> streamer_;
  // While a page is drawn as it is written: what the browser showed before, shown again
  // should its making fail, and a close asked for meanwhile.
  struct ShownBefore {
    QUrl url;
    bool shown = false;
    bool printable = false;
  } before_;
  std::filesystem::path drawing_;
  bool drawingShown_ = false;  // the browser was asked for it
  bool closeWhenDrawn_ = false;
  QFileIconProvider* icons_;
  std::string nameRoot_;  // the medium the name tree was built of
  ItemsOnDemand<NameNode> nameItems_{[this](QTreeWidgetItem* item) { ListNameItem(item); }};
  ItemsOnDemand<ExplorerNode> explorerItems_{[this](QTreeWidgetItem* item) { ListExplorerItem(item); }};
};

}  // namespace varnel::viewer
