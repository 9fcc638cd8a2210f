/*
 * Builds the main window in code and turns clicks, menu items and keys into calls of the
 * std::function members its owner assigns; the work behind those commands is done outside the
 * window. The constructor makes the toolbar, the menu, the head panel and the result tabs, with
 * the tabs and the job lines hidden. From then on the window is driven from outside: SetUpMode
 * fits the commands to the mode, BindGrids gives each tab its data, and the setters enable
 * commands and show pages. Some widgets are kept as members and others are looked up again by
 * object name, so a renamed object breaks those lookups.
 */
#include "varnel_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOptionMenuItem>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "message_explanation_dialog.h"
#include "result_tabs.h"
#include "gui_common/window_frames.h"
#include "shared/version.h"

namespace varnel::mainwin {

namespace {

constexpr const char* kExplainLine =
    "表の行を選択して「メッセージ説明」ボタンをクリックすると、メッセージの説明が表示されます。";

// The menu bar's keys: Alt pressed and released alone selects its first menu, the menu the
// keyboard is on is drawn as selected, and the access keys are underlined, whatever the
// desktop's style does by itself.
class MenuKeysStyle : public QProxyStyle {
 public:
  // Answers 1 for the two menu hints, which turns both features on, and leaves every other hint to
  // the underlying style.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_MenuBar_AltKeyNavigation || hint == SH_UnderlineShortcut) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // The cast yields null when the option is of another type, so the test below must check it
    // before reading the state.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) && widget != nullptr &&
        widget->hasFocus()) {
      // Styles draw a selected menu only while it is open.
      QStyleOptionMenuItem selected = *item;
      // The option arrives const, so the extra state goes into a copy. Sunken is the state of an
      // open menu, which makes the underlying style paint the highlight.
      selected.state |= State_Sunken;
      QProxyStyle::drawControl(element, &selected, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// Makes a label that can be found again: ShowJob, SetCorvLabel and the constructor reach the head
// panel's labels through findChild with the name set here.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// Order matters in here: the toolbar needs its object name before the first button is added, and
// the head panel must exist before its job lines are looked up and hidden.
VarnelWindow::VarnelWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("FrmMain");
  // The version macro has to be a string literal, because it is joined to the title at compile
  // time inside QStringLiteral.
  setWindowTitle(QStringLiteral("ヴァルネル Ver" VARNEL_VERSION_TEXT));
  resize(792, 554);
  // Child widgets inherit this font unless they set their own, as the two PDF lines of the head
  // panel do. The size is in pixels, so it does not follow the screen's DPI setting.
  QFont formFont(QStringLiteral("ＭＳ Ｐゴシック"));
  formFont.setPixelSize(12);
  setFont(formFont);

  // Toolbar.
  auto* toolBar = addToolBar(QStringLiteral("ToolBar1"));
  // AddToolButton finds the toolbar by this name, so it must be set before the first button is
  // made.
  toolBar->setObjectName("ToolBar1");
  toolBar->setMovable(false);
  toolButton1_ = AddToolButton("ToolButton1", QStringLiteral("開く"), QStringLiteral("チェックする媒体を選択"));
  toolButton5_ = AddToolButton("ToolButton5", QStringLiteral("登録"), QString());
  // Registration, report and totals start disabled; SetRegistButtonEnabled and
  // SetResultButtonsEnabled open them later.
  toolButton5_->setEnabled(false);
  toolButton2_ = AddToolButton("ToolButton2", QStringLiteral("結果出力"),
                               QStringLiteral("チェック結果を印刷またはファイル出力"));
  toolButton2_->setEnabled(false);
  toolButton11_ = AddToolButton("ToolButton11", QStringLiteral("集計"), QString());
  toolButton11_->setEnabled(false);
  auto* toolButton3 = AddToolButton("ToolButton3", QStringLiteral("ビューア"), QString());
  toolButton7_ = AddToolButton("ToolButton7", QStringLiteral("     終了     "), QStringLiteral("システムの終了"));
  // An empty widget that takes up the spare width and so pushes the logo to the right end of the
  // bar.
  auto* spacer = new QWidget(toolBar);
  spacer->setObjectName("ToolButton8");
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  toolBar->addWidget(spacer);
  auto* logo = NamedLabel("Image1", QStringLiteral("ヴァルネル"), toolBar);
  toolBar->addWidget(logo);
  // The handlers are read at the moment of the click, so the owner may assign them after
  // construction. Calling an empty std::function throws, hence the test in each of these lambdas.
  connect(toolButton1_, &QToolButton::clicked, this, [this] { if (onRunCheck) onRunCheck(); });
  connect(toolButton5_, &QToolButton::clicked, this, [this] { if (onRegister) onRegister(); });
  connect(toolButton2_, &QToolButton::clicked, this, [this] { if (onHandOverReport) onHandOverReport(); });
  connect(toolButton11_, &QToolButton::clicked, this, [this] { if (onShowTotals) onShowTotals(); });
  connect(toolButton3, &QToolButton::clicked, this, [this] { if (onOpenViewer) onOpenViewer(); });
  connect(toolButton7_, &QToolButton::clicked, this, &VarnelWindow::Exit);

  // Menu. Each menu and item has its access key, as Windows programs of this kind have;
  // where the caption names none, the key follows it in the usual form "(&F)".
  auto* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file->setObjectName("File1");
  // The items that later change their visibility, text or enabled state are kept as members; the
  // viewer, settings and version items stay as built and need only a local pointer.
  open1_ = file->addAction(QStringLiteral("開く(&O)"));
  open1_->setObjectName("Open1");
  post1_ = file->addAction(QStringLiteral("登録(&R)"));
  post1_->setObjectName("Post1");
  n4_ = file->addAction(QStringLiteral("結果出力(&P)"));
  n4_->setObjectName("N4");
  n4_->setEnabled(false);
  auto* n3 = file->addAction(QStringLiteral("ビューア(&V)"));
  n3->setObjectName("N3");
  close1_ = file->addAction(QStringLiteral("閉じる(&C)"));
  close1_->setObjectName("Close1");
  auto* settings = menuBar()->addMenu(QStringLiteral("設定(&S)"));
  settings->setObjectName("N8");
  auto* n9 = settings->addAction(QStringLiteral("環境設定(&E)"));
  n9->setObjectName("N9");
  auto* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->setObjectName("Help1");
  auto* t1 = help->addAction(QStringLiteral("バージョン情報(&A)"));
  t1->setObjectName("T1");
  // Alt alone and F10 take the keyboard to the menu bar, as on Windows.
  auto* menuKeys = new MenuKeysStyle();
  // QWidget::setStyle does not take ownership of the style, so the menu bar is made its parent and
  // deletes it.
  menuKeys->setParent(menuBar());
  menuBar()->setStyle(menuKeys);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this, file] { menuBar()->setActiveAction(file->menuAction()); });
  connect(open1_, &QAction::triggered, this, [this] { if (onRunCheck) onRunCheck(); });
  connect(post1_, &QAction::triggered, this, [this] { if (onRegister) onRegister(); });
  connect(n4_, &QAction::triggered, this, [this] { if (onHandOverReport) onHandOverReport(); });
  connect(n3, &QAction::triggered, this, [this] { if (onOpenViewer) onOpenViewer(); });
  connect(close1_, &QAction::triggered, this, &VarnelWindow::Exit);
  connect(n9, &QAction::triggered, this, [this] { if (onSettings) onSettings(); });
  connect(t1, &QAction::triggered, this, [this] { if (onVersion) onVersion(); });
  // Ctrl+Tab moves through the result tabs wherever the keyboard is in the window.
  for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}}) {
    // Qt usually reports Shift+Tab as Key_Backtab, so the backward step is registered under both
    // spellings.
    auto* shortcut = new QShortcut(keys, this);
    // The step is copied into a capture of its own, since a structured binding cannot be captured
    // directly before C++20.
    connect(shortcut, &QShortcut::activated, this, [this, step = step] { StepResultTab(step); });
  }

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(BuildHeadPanel());
  layout->addWidget(BuildTabs(), 1);
  // Before the first run the tabs are hidden: the head panel stays at the top all the same.
  layout->addStretch();
  setCentralWidget(central);
  statusBar()->setObjectName("StatusBar1");

  // One dialog serves both explanation buttons; its text is replaced before each exec.
  explanationDialog_ = new MessageExplanationDialog(this);

  // The job lines are filled and shown by the standards-used view.
  for (const char* name : {"LblCode", "LblPName", "PanelCode", "PanelPName", "LblCORV"}) {
    // ShowJob shows the first four again, while LblCORV has its own switch in SetCorvLabel.
    if (auto* w = findChild<QWidget*>(name)) w->hide();
  }
}

// Creates a button and appends it to the toolbar, so the order of the calls is the order on the
// bar. An empty hint leaves both the tooltip and the status line text unset.
QToolButton* VarnelWindow::AddToolButton(const char* name, const QString& caption, const QString& hint) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setMinimumSize(71, 35);
  // Tab reaches every button of the bar; Space presses the one that has the focus.
  button->setFocusPolicy(Qt::TabFocus);
  if (!hint.isEmpty()) {
    button->setToolTip(hint);
    button->setStatusTip(hint);
  }
  // A widget on a toolbar is shown and hidden through its action there, not by itself.
  button->setProperty("toolBarAction", QVariant::fromValue(findChild<QToolBar*>("ToolBar1")->addWidget(button)));
  return button;
}

// Uses the action that AddToolButton stored in the button's property. A button without that
// property yields a null action and is left as it is.
void VarnelWindow::SetToolButtonShown(QToolButton* button, bool shown) {
  if (auto* action = button->property("toolBarAction").value<QAction*>()) action->setVisible(shown);
}

QWidget* VarnelWindow::BuildHeadPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setFixedHeight(70);
  auto* grid = new QVBoxLayout(panel);
  grid->setContentsMargins(6, 2, 6, 2);
  grid->setSpacing(1);
  QFont small(QStringLiteral("ＭＳ ゴシック"));
  small.setPixelSize(11);
  auto* pdf1 = NamedLabel("Label1", QStringLiteral("PDFの最大ファイルサイズは発注者の運用によって異なります。"), panel);
  auto* pdf2 = NamedLabel("Label2", QStringLiteral("最大ファイルサイズは、メニューの「設定」で変更できます。"), panel);
  pdf1->setFont(small);
  pdf2->setFont(small);
  grid->addWidget(pdf1);
  grid->addWidget(pdf2);
  grid->addWidget(NamedLabel("Label3", QStringLiteral("タブ内の数字はエラー(注意)の件数です。"), panel));
  // The job: each caption beside its value, the value in a box of its own, the two pairs
  // apart, so that the fields never read as one text.
  auto* job = new QHBoxLayout();
  job->setSpacing(6);
  // Builds one sunken value box; it starts empty and is filled by ShowJob.
  const auto value = [panel](const char* name) {
    QLabel* box = NamedLabel(name, QString(), panel);
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Base);
    box->setContentsMargins(4, 0, 4, 0);
    // With plain text, a job name that contains something like "<b>" appears as typed instead of
    // being read as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
  };
  job->addWidget(NamedLabel("LblCode", QString(), panel));
  QLabel* code = value("PanelCode");
  code->setMinimumWidth(120);
  job->addWidget(code);
  job->addSpacing(18);
  job->addWidget(NamedLabel("LblPName", QString(), panel));
  // The stretch of 1 gives the spare width of the row to the job name, while the code keeps its
  // minimum of 120 pixels.
  job->addWidget(value("PanelPName"), 1);
  job->addSpacing(12);
  // This is the default wording; SetCorvLabel keeps it when it is given an empty text.
  job->addWidget(NamedLabel("LblCORV", QStringLiteral("Corvata対象の成果品です。"), panel));
  grid->addLayout(job);
  return panel;
}

// Makes one page per result tab, and the tab number is at the same time the index into grids_,
// kTabNames and kInitialTabCaptions. Those must stay in the same order, because the setters
// address tabs by that number.
QWidget* VarnelWindow::BuildTabs() {
  pageControl3_ = new ResultTabs(this);
  pageControl3_->setObjectName("PageControl3");
  pageControl3_->setStatusTip(QStringLiteral("表示するタブをクリック"));
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) {
    auto* page = new QWidget(pageControl3_);
    page->setObjectName(kTabNames[tab]);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    grids_[tab] = new ResultGridView(tab, page);
    // Tabs 1 and 2 have findings that can be explained, so they get a button row above the grid.
    // It starts disabled, as no row has been clicked yet.
    if (tab == 1 || tab == 2) {
      auto* row = new QHBoxLayout();
      auto* button = new QPushButton(QStringLiteral("メッセージ説明"), page);
      button->setObjectName(tab == 1 ? "Button2" : "Button1");
      button->setEnabled(false);
      row->addWidget(button);
      row->addWidget(new QLabel(QString::fromUtf8(kExplainLine), page), 1);
      layout->addLayout(row);
      (tab == 1 ? button2_ : button1_) = button;
    }
    // Tab 4 carries a read-only memo above its grid, hidden until SetCadMemoShown asks for it.
    if (tab == 4) {
      memo1_ = new QPlainTextEdit(page);
      memo1_->setObjectName("Memo1");
      memo1_->setReadOnly(true);
      memo1_->setFixedHeight(100);
      memo1_->hide();
      layout->addWidget(memo1_);
    }
    layout->addWidget(grids_[tab], 1);
    pageControl3_->addTab(page, QString::fromUtf8(kInitialTabCaptions[tab]));
  }
  connect(grids_[1], &QTableView::clicked, this, &VarnelWindow::XmlStructureRowClicked);
  // A double click opens the explanation directly, so it repeats the condition that decides
  // whether the button is enabled: rows marked 【正常】 have nothing to explain.
  connect(grids_[1], &QTableView::doubleClicked, this, [this] {
    if (!grids_[1]->CurrentRowText(0).contains(QStringLiteral("【正常】"))) XmlStructureExplain();
  });
  connect(button2_, &QPushButton::clicked, this, &VarnelWindow::XmlStructureExplain);
  connect(grids_[2], &QTableView::clicked, this, &VarnelWindow::ElementRowClicked);
  // On this tab a row can be explained when its column 5 holds text, the same test as in
  // ElementRowClicked.
  connect(grids_[2], &QTableView::doubleClicked, this, [this] {
    if (!grids_[2]->CurrentRowText(5).isEmpty()) ElementExplain();
  });
  connect(button1_, &QPushButton::clicked, this, &VarnelWindow::ElementExplain);
  pageControl3_->hide();
  return pageControl3_;
}

void VarnelWindow::XmlStructureRowClicked() {
  button2_->setEnabled(!grids_[1]->CurrentRowText(0).contains(QStringLiteral("【正常】")));
}

// Passes the message in column 2, as UTF-8, to XmlStructureExplanation to obtain the text shown.
// exec returns once the dialog is closed.
void VarnelWindow::XmlStructureExplain() {
  const std::string message = grids_[1]->CurrentRowText(2).toStdString();
  explanationDialog_->SetText(QString::fromStdString(XmlStructureExplanation(message)), grids_[1]->CurrentRowId());
  explanationDialog_->exec();
}

void VarnelWindow::ElementRowClicked() { button1_->setEnabled(!grids_[2]->CurrentRowText(5).isEmpty()); }

// Unlike the XML structure tab, no lookup is needed: column 5 already holds the explanation
// itself.
void VarnelWindow::ElementExplain() {
  explanationDialog_->SetText(grids_[2]->CurrentRowText(5), grids_[2]->CurrentRowId());
  explanationDialog_->exec();
}

// Shows either the open command or the registration command, on toolbar and menu alike, and words
// the exit command to match: 終了 ends the program, 戻る goes back. Batch and Unset change nothing.
void VarnelWindow::SetUpMode(RunMode mode) {
  switch (mode) {
    case RunMode::Interactive:
      SetToolButtonShown(toolButton1_, true);
      open1_->setVisible(true);
      SetToolButtonShown(toolButton5_, false);
      post1_->setVisible(false);
      toolButton7_->setText(QStringLiteral("     終了     "));
      close1_->setText(QStringLiteral("終了(&C)"));
      break;
    case RunMode::Registration:
      SetToolButtonShown(toolButton1_, false);
      open1_->setVisible(false);
      // Registration begins locked on both the button and the menu item until
      // SetRegistButtonEnabled releases them together.
      toolButton5_->setEnabled(false);
      post1_->setVisible(true);
      post1_->setEnabled(false);
      toolButton7_->setText(QStringLiteral("     戻る     "));
      close1_->setText(QStringLiteral("戻る(&C)"));
      break;
    case RunMode::Batch:
    case RunMode::Unset:
      break;
  }
}

// Goes through close() so that the button and the menu item meet the same question in closeEvent
// as the window's own close box.
void VarnelWindow::Exit() { close(); }

void VarnelWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Centred on the screen, where the window manager would place it anywhere.
  if (!centred_) {
    // Set on the first show, so that a window hidden and shown again stays where the user has
    // moved it.
    centred_ = true;
    gui::CentreOnScreen(this);
  }
}

void VarnelWindow::closeEvent(QCloseEvent* event) {
  // Without a handler the window closes at once; a handler that returns false keeps it open.
  if (onCloseRequest && !onCloseRequest()) {
    event->ignore();
    return;
  }
  event->accept();
}

// Position decides the pairing: the grid at index n is shown on tab n.
void VarnelWindow::BindGrids(const std::array<engine::GridModel*, kResultTabCount>& grids) {
  for (std::size_t tab = 0; tab < kResultTabCount; ++tab) grids_[tab]->GridModel()->SetGrid(grids[tab]);
}

void VarnelWindow::RefreshGrids() {
  for (ResultGridView* grid : grids_) grid->Reload();
}

void VarnelWindow::SetTabCaption(std::size_t tab, const QString& caption) {
  pageControl3_->setTabText(static_cast<int>(tab), caption);
}

QString VarnelWindow::TabCaption(std::size_t tab) const { return pageControl3_->tabText(static_cast<int>(tab)); }

void VarnelWindow::SetTabShown(std::size_t tab, bool shown) {
  // A hidden tab is disabled as well, so that Ctrl+Tab passes over it.
  pageControl3_->setTabVisible(static_cast<int>(tab), shown);
  pageControl3_->setTabEnabled(static_cast<int>(tab), shown);
}

void VarnelWindow::SelectTab(std::size_t tab) { pageControl3_->setCurrentIndex(static_cast<int>(tab)); }

void VarnelWindow::StepResultTab(int step) {
  // Does nothing before the tabs are shown or while SetControlsEnabled(false) holds, since
  // disabling the central widget disables the tabs inside it.
  if (!pageControl3_->isVisible() || !pageControl3_->isEnabled()) return;
  const int count = pageControl3_->count();
  // Must be read before the tab changes, because switching hides the current page and the focus
  // leaves its grid.
  const bool gridHadFocus = pageControl3_->currentWidget()->isAncestorOf(QApplication::focusWidget());
  // Tries each other tab once, nearest first in the direction of the step. If none can be shown,
  // the current tab stays.
  for (int i = 1; i < count; ++i) {
    // C++ keeps the sign in a remainder, so count is added before the second one. With six tabs,
    // from tab 0 with step -1, -1 % 6 is -1, then -1 + 6 gives tab 5; from tab 5 with step 1, 6 %
    // 6 gives tab 0.
    const int tab = ((pageControl3_->currentIndex() + step * i) % count + count) % count;
    if (!pageControl3_->isTabVisible(tab) || !pageControl3_->isTabEnabled(tab)) continue;
    pageControl3_->setCurrentIndex(tab);
    // The keyboard stays in the lists: on the grid of the tab now shown.
    if (gridHadFocus) grids_[static_cast<std::size_t>(tab)]->setFocus(Qt::TabFocusReason);
    return;
  }
}

// Hiding ends after the first line; showing also reloads the grids and then moves the focus to the
// grid of the current tab.
void VarnelWindow::SetResultTabsVisible(bool visible) {
  pageControl3_->setVisible(visible);
  if (!visible) return;
  RefreshGrids();
  // The keyboard starts on the findings of the run.
  grids_[static_cast<std::size_t>(pageControl3_->currentIndex())]->setFocus(Qt::OtherFocusReason);
}

void VarnelWindow::SetCadMemoShown(bool shown) { memo1_->setVisible(shown); }

void VarnelWindow::SetCorvLabel(bool shown, const QString& text) {
  auto* label = findChild<QLabel*>("LblCORV");
  if (label == nullptr) return;
  // An empty text means "leave the wording alone", so a caller can show or hide the line without
  // repeating it.
  if (!text.isEmpty()) label->setText(text);
  label->setVisible(shown);
}

// The report command exists both on the toolbar and in the menu, and the two must agree; totals
// has a toolbar button only.
void VarnelWindow::SetResultButtonsEnabled(bool report, bool totals) {
  toolButton2_->setEnabled(report);
  n4_->setEnabled(report);
  toolButton11_->setEnabled(totals);
}

void VarnelWindow::SetRegistButtonEnabled(bool enabled) {
  toolButton5_->setEnabled(enabled);
  post1_->setEnabled(enabled);
}

// Sets both buttons whatever row is current; the next click on a row of either grid decides again
// for that grid's button.
void VarnelWindow::SetExplanationButtonsEnabled(bool enabled) {
  button1_->setEnabled(enabled);
  button2_->setEnabled(enabled);
}

void VarnelWindow::SetControlsEnabled(bool enabled) {
  // Disabling a widget also disables its children, so these four parts cover the menus, buttons,
  // head panel and tabs. The explanation dialog is a child of the window itself and is not
  // affected.
  for (QWidget* part : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(findChild<QToolBar*>("ToolBar1")),
                        centralWidget(), static_cast<QWidget*>(statusBar())}) {
    part->setEnabled(enabled);
  }
}

// SetControlsEnabled sets the four parts together, so the central widget can stand for them all.
bool VarnelWindow::ControlsEnabled() const { return centralWidget()->isEnabled(); }

void VarnelWindow::ShowJob(const QString& codeCaption, const QString& code, const QString& nameCaption,
                           const QString& name) {
  // Pairs each label's object name with the text for it. The pointers refer to the caller's
  // strings and are used only within this call; the names must match those given in
  // BuildHeadPanel.
  const std::pair<const char*, const QString*> lines[] = {
      {"LblCode", &codeCaption}, {"PanelCode", &code}, {"LblPName", &nameCaption}, {"PanelPName", &name}};
  for (const auto& [objectName, text] : lines) {
    auto* label = findChild<QLabel*>(objectName);
    label->setText(*text);
    // Undoes the hiding done in the constructor; from here on the line stays visible, and a later
    // call just replaces the text.
    label->show();
  }
}

}  // namespace varnel::mainwin
