#pragma once
// The main window (form FrmMain): toolbar and menu, head panel, and the six result tabs.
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

class MessageExplanationDialog;

class VarnelWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit VarnelWindow(QWidget* parent = nullptr);

  // Handlers wired by the program.
  std::function<void()> onRunCheck;        // "開く": a whole check run
  std::function<void()> onHandOverReport;  // "結果出力": the hand-over to the report program
  std::function<void()> onOpenViewer;      // "ビューア"
  std::function<void()> onShowTotals;      // "集計"
  std::function<void()> onRegister;        // "登録": the registration hand-over
  std::function<void()> onSettings;        // "環境設定"
  std::function<void()> onVersion;         // "バージョン情報"
  std::function<bool()> onCloseRequest;    // true lets the window close

  // Buttons and menu items of the mode.
  void SetUpMode(RunMode mode);
  // The exit button and the menu item 閉じる/戻る.
  void Exit();

  // Result grids.
  void BindGrids(const std::array<engine::GridModel*, kResultTabCount>& grids);
  ResultGridView* Grid(std::size_t tab) const { return grids_[tab]; }
  void RefreshGrids();
  void SetTabCaption(std::size_t tab, const QString& caption);
  QString TabCaption(std::size_t tab) const;
  void SetTabShown(std::size_t tab, bool shown);
  void SelectTab(std::size_t tab);
  // The next (step 1) or previous (-1) result tab the run shows, round the end.
  void StepResultTab(int step);
  void SetResultTabsVisible(bool visible);
  void SetCadMemoShown(bool shown);
  // The line of the works the selection ticked ("Corvata対象の成果品です。" …).
  void SetCorvLabel(bool shown, const QString& text);
  void SetResultButtonsEnabled(bool report, bool totals);
  void SetRegistButtonEnabled(bool enabled);
  void SetExplanationButtonsEnabled(bool enabled);
  // The window's own controls during a run. The window itself stays enabled: a disabled
  // window would disable its dialogs and boxes as well (the medium dialog of the next
  // medium among them), which the run needs.
  void SetControlsEnabled(bool enabled);
  bool ControlsEnabled() const;
  // The head panel's job lines, filled by the standards-used view's OK.
  void ShowJob(const QString& codeCaption, const QString& code, const QString& nameCaption, const QString& name);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QToolButton* AddToolButton(const char* name, const QString& caption, const QString& hint);
  static void SetToolButtonShown(QToolButton* button, bool shown);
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
  MessageExplanationDialog* explanationDialog_ = nullptr;
  bool centred_ = false;
};

}  // namespace varnel::mainwin
