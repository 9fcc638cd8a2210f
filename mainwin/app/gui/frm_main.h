#pragma once
// The main window FrmMain: toolbar and menu, head panel, and the six result tabs.
#include <QMainWindow>

#include <array>
#include <functional>

#include "engine/grid_model.h"
#include "mainwin/app/command_line.h"
#include "mainwin/app/result_grids.h"
#include "result_grid_view.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace varnel::mainwin {

class DlgMsgExp;

class FrmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit FrmMain(QWidget* parent = nullptr);

  // Handlers wired by the program.
  std::function<void()> onOpen;           // Open1Click
  std::function<void()> onReport;         // ToolButton2Click
  std::function<void()> onViewer;         // ToolButton3Click
  std::function<void()> onTotals;         // ToolButton11Click
  std::function<void()> onPost;           // Post1Click
  std::function<void()> onSettings;       // N9
  std::function<void()> onVersion;        // T1
  std::function<bool()> onCloseRequest;   // FormClose: true lets the window close

  // Buttons and menu items of the mode (FormCreate).
  void SetUpMode(RunMode mode);
  // ToolButton7Click: the exit button and Close1.
  void ExitClicked();

  // Result grids.
  void BindGrids(const std::array<engine::GridModel*, kResultTabCount>& grids);
  ResultGridView* Grid(std::size_t tab) const { return grids_[tab]; }
  void RefreshGrids();
  void SetTabCaption(std::size_t tab, const QString& caption);
  QString TabCaption(std::size_t tab) const;
  void SetTabShown(std::size_t tab, bool shown);
  void SelectTab(std::size_t tab);
  void SetResultTabsVisible(bool visible);
  void SetCadMemoShown(bool shown);
  // "Corvata対象の成果品です。", shown when the selection ticked a works box.
  void SetCorvLabelShown(bool shown);
  void SetResultButtonsEnabled(bool report, bool totals);
  void SetRegistButtonEnabled(bool enabled);
  void SetExplanationButtonsEnabled(bool enabled);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QToolButton* AddToolButton(const char* name, const QString& caption, const QString& hint);
  QWidget* BuildHeadPanel();
  QWidget* BuildTabs();
  void XmlStructureRowClicked();
  void XmlStructureExplain();
  void ElementRowClicked();
  void ElementExplain();

  std::array<ResultGridView*, kResultTabCount> grids_{};
  QTabWidget* pageControl3_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  QToolButton* toolButton1_ = nullptr;
  QToolButton* toolButton2_ = nullptr;
  QToolButton* toolButton5_ = nullptr;
  QToolButton* toolButton7_ = nullptr;
  QToolButton* toolButton11_ = nullptr;
  QAction* open1_ = nullptr;
  QAction* post1_ = nullptr;
  QAction* n4_ = nullptr;
  QAction* close1_ = nullptr;
  DlgMsgExp* dlgMsgExp_ = nullptr;
};

}  // namespace varnel::mainwin
