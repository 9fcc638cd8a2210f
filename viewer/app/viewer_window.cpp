/*
 * Builds the main window and carries calls both ways between its widgets and the Viewer: widget
 * signals go to the Viewer, and the Viewer calls the overridden methods to change what is shown.
 * Each tree item holds the address of its node, so a selection is turned back into a node without
 * a search. Items are made one level at a time, children when their parent is listed. A page
 * reaches the browser either from its file through ShowPage, or while it is written through
 * BeginPage, FeedPage and EndPage in that order. Until that sequence ends, links are ignored and a
 * close is put off.
 */
#include "viewer_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <optional>

#include "choice_list.h"
#include "document_opener.h"
#include "gui_common/print_preview.h"
#include "gui_common/utf8_text.h"
#include "page_browser.h"
#include "page_feed.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/viewer.h"
#include "window_place.h"

namespace varnel::viewer {

namespace {

std::filesystem::path FromQ(const QString& text) {
  // Goes through UTF-8 and char8_t so that the path does not depend on the narrow encoding of the
  // locale, which matters for Japanese file names.
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Reads back the node address stored under Qt::UserRole. Node must be the type the tree stored:
// NameNode for treeView2_, ExplorerNode for shellTreeView1_, as the cast checks nothing. A null
// item, which currentItemChanged passes when nothing is current, gives a null node.
template <class Node>
Node* NodeOf(QTreeWidgetItem* item) {
  return item ? reinterpret_cast<Node*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(name);
  return button;
}

ChoiceList* MakeList(QWidget* parent, const char* name) {
  auto* list = new ChoiceList(parent);
  list->setObjectName(name);
  return list;
}

// Labels are never cut: the column is as wide as the widest label, the tree scrolls
// sideways, and each item carries its whole text as tooltip.
QTreeWidget* MakeTree(QWidget* parent, const char* name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setHeaderHidden(true);
  tree->setIndentation(19);
  // A stretched last section would override ResizeToContents, since column 0 is also the last one;
  // a label wider than the view would then be cut instead of scrolled to.
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return tree;
}

// The small image of an entry, by its kind and the type its name gives; the file itself is
// not read (it may lie outside the medium, or be a pipe).
QIcon EntryIcon(QFileIconProvider* icons, const QWidget* widget, const MediumEntry& entry) {
  switch (entry.kind) {
    case EntryKind::Folder:
      return icons->icon(QFileIconProvider::Folder);
    case EntryKind::Outside:
    case EntryKind::Special:
      return widget->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case EntryKind::File:
    case EntryKind::Absent:
      break;
  }
  // Files and absent entries both come here, matched by extension alone. The icon is the theme's
  // for the exact type, else the theme's for its general type, else the provider's plain file
  // icon.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(gui::Utf8Path(entry.path.filename()), QMimeDatabase::MatchExtension);
  return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icons->icon(QFileIconProvider::File)));
}

QStringList ItemsQ(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list.append(QString::fromStdString(item));
  return list;
}

}  // namespace

ViewerWindow::ViewerWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("frmMain");
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
  resize(760, 520);
  // Not a QObject, so no parent frees it; the destructor does.
  icons_ = new QFileIconProvider();

  bitBtn1_ = MakeButton(this, "BitBtn1", "開く");
  bitBtn2_ = MakeButton(this, "BitBtn2", "終了");
  bitBtn3_ = MakeButton(this, "BitBtn3", "印刷プレビュー");
  bitBtn3_->setEnabled(false);
  lblSwitchingDisplay_ = MakeLabel(this, "lblSwitchingDisplay", "表示切替");
  btbSwitchingDisplay_ = MakeButton(this, "btbSwitchingDisplay", kExplorerCaption);
  label2_ = MakeLabel(this, "Label2", "フォルダの選択");
  comboBox1_ = MakeList(this, "ComboBox1");
  label1_ = MakeLabel(this, "Label1", "管理ファイルの選択");
  comboBox2_ = MakeList(this, "ComboBox2");
  lblTitleMediaNo_ = MakeLabel(this, "lblTitleMediaNo", "メディア番号");
  edtMediaNo_ = new QLineEdit(this);
  edtMediaNo_->setObjectName("edtMediaNo");
  edtMediaNo_->setReadOnly(true);
  edtMediaNo_->setAlignment(Qt::AlignCenter);
  edtMediaNo_->setMaximumWidth(80);
  lblTitleFilePath_ = MakeLabel(this, "lblTitleFilePath", "ファイルの場所");
  edtFileName_ = new QLineEdit(this);
  edtFileName_->setObjectName("edtFileName");
  edtFileName_->setReadOnly(true);
  label4_ = MakeLabel(this, "Label4", kNoticeBeforeLoad);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("Splitter1");
  panel2_ = new QWidget(splitter);
  panel2_->setObjectName("Panel2");
  shellTreeView1_ = MakeTree(panel2_, "ShellTreeView1");
  shellTreeView1_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* panel2Layout = new QVBoxLayout(panel2_);
  panel2Layout->setContentsMargins(0, 0, 0, 0);
  panel2Layout->addWidget(shellTreeView1_);
  panel4_ = new QWidget(splitter);
  panel4_->setObjectName("Panel4");
  nameStack_ = new QStackedWidget(panel4_);
  nameStack_->addWidget(new QWidget(nameStack_));  // neither the tree nor the message yet
  treeView2_ = MakeTree(nameStack_, "TreeView2");
  nameStack_->addWidget(treeView2_);
  memMessage_ = new QPlainTextEdit(nameStack_);
  memMessage_->setObjectName("memMessage");
  memMessage_->setReadOnly(true);
  nameStack_->addWidget(memMessage_);
  auto* panel4Layout = new QVBoxLayout(panel4_);
  panel4Layout->setContentsMargins(0, 0, 0, 0);
  panel4Layout->addWidget(nameStack_);
  panel6_ = new QWidget(splitter);
  panel6_->setObjectName("Panel6");
  // The order counts: the streamer and the browser both take the profile, and the browser's link
  // callback uses streamer_ without a null check, so the streamer is made before the browser.
  profile_ = MakePageProfile(this);
  streamer_ = std::make_unique<PageStreamer>(profile_);
  webBrowser1_ = MakePageBrowser(panel6_, profile_, [this](const QUrl& url) {
    if (viewer_ == nullptr || streamer_->Feeding()) return;  // a link of the page going
    // Empty for a URL that is neither file: nor the page scheme, so a link to a web site does
    // nothing here.
    const QString file = PageFileOf(url);
    if (!file.isEmpty()) viewer_->LinkActivated(FromQ(file));
  });
  auto* panel6Layout = new QVBoxLayout(panel6_);
  panel6Layout->setContentsMargins(0, 0, 0, 0);
  panel6Layout->addWidget(webBrowser1_);
  panel6_->hide();
  panel2_->hide();  // the window starts in the management-name view
  // Index 2 is panel6_: the panels join the splitter in the order they are constructed. Building
  // them in another order would shift this index and the sizes below.
  splitter->setStretchFactor(2, 1);  // the page takes what the trees leave
  splitter->setSizes({185, 300, 460});
  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName("StatusBar1");

  auto* buttons = new QHBoxLayout();
  for (QWidget* w : std::initializer_list<QWidget*>{bitBtn1_, bitBtn2_, bitBtn3_}) buttons->addWidget(w);
  buttons->addStretch();
  buttons->addWidget(lblSwitchingDisplay_);
  buttons->addWidget(btbSwitchingDisplay_);
  auto* lists = new QHBoxLayout();
  for (QWidget* w : std::initializer_list<QWidget*>{label2_, comboBox1_, label1_, comboBox2_}) lists->addWidget(w);
  auto* fields = new QHBoxLayout();
  fields->addWidget(lblTitleMediaNo_);
  fields->addWidget(edtMediaNo_);
  fields->addWidget(lblTitleFilePath_);
  fields->addWidget(edtFileName_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addLayout(lists);
  layout->addLayout(fields);
  layout->addWidget(label4_);
  layout->addWidget(splitter, 1);
  layout->addWidget(statusBar);

  // These ten stay hidden until ShowMediumControls shows the same ten; a control added to one list
  // belongs in the other too.
  for (QWidget* w : std::initializer_list<QWidget*>{lblSwitchingDisplay_, btbSwitchingDisplay_, label1_, label2_,
                                                    comboBox1_, comboBox2_, lblTitleMediaNo_, edtMediaNo_,
                                                    lblTitleFilePath_, edtFileName_}) {
    w->hide();
  }

  connect(bitBtn1_, &QPushButton::clicked, this, [this] { ShowMediumDialog(); });
  connect(bitBtn2_, &QPushButton::clicked, this, [this] { close(); });
  connect(bitBtn3_, &QPushButton::clicked, this, [this] { PrintPreview(); });
  connect(btbSwitchingDisplay_, &QPushButton::clicked, this, [this] {
    if (viewer_ != nullptr) viewer_->SwitchDisplay(true);
  });
  // QComboBox::activated reports a choice made by the user, not a change made by setCurrentIndex,
  // so ShowFolderChoice and ShowXmlChoice do not come back to the Viewer as choices.
  connect(comboBox1_, &QComboBox::activated, this, [this](int index) {
    if (viewer_ != nullptr) viewer_->FolderChosen(index);
  });
  connect(comboBox2_, &QComboBox::activated, this, [this](int index) {
    if (viewer_ != nullptr) viewer_->XmlChosen(index);
  });
  // Unlike the combo boxes' signal, currentItemChanged also follows a change made by code, so
  // SelectNameNode leads back into NameNodeSelected. Methods that must not do so block the tree's
  // signals.
  connect(treeView2_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (viewer_ != nullptr) viewer_->NameNodeSelected(NodeOf<const NameNode>(item));
  });
  connect(treeView2_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    if (viewer_ != nullptr) viewer_->NameNodeActivated(NodeOf<const NameNode>(item));
  });
  connect(shellTreeView1_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (viewer_ != nullptr) viewer_->ExplorerNodeSelected(NodeOf<ExplorerNode>(item));
  });
  connect(shellTreeView1_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    if (viewer_ != nullptr) viewer_->ExplorerNodeActivated(NodeOf<ExplorerNode>(item));
  });
  // Expanding an item is what asks for its children: List works through the callback given to
  // nameItems_ or explorerItems_, which ends in ListNameItem or ListExplorerItem.
  connect(treeView2_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { nameItems_.List(item); });
  connect(shellTreeView1_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { explorerItems_.List(item); });
}

// viewer_ is cleared first, so a signal raised during the teardown stops at the handlers' null
// checks. The link callback tests viewer_ before streamer_, so it does not touch the streamer once
// that is gone. The streamer goes while its profile still exists.
ViewerWindow::~ViewerWindow() {
  viewer_ = nullptr;
  streamer_.reset();
  // The page before its profile.
  delete webBrowser1_;
  delete profile_;
  delete icons_;
}

// The medium number is emptied at every show event, so a number set before show() is lost.
// QuillmarProgram queues FirstActivate behind show(), and what that sets comes after this.
void ViewerWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PlaceAboveCentre(this);
  edtMediaNo_->clear();
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  // Not while a page is drawn as it is written (the window stands still as while any page is
  // made): the window closes once the page stands.
  if (streamer_->Feeding()) {
    // Remembered for EndPage, which queues the close again.
    closeWhenDrawn_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// Calls nest, as Qt keeps override cursors on a stack. After true, true, false, busy_ is 1 and the
// wait cursor stays; the next false restores the pointer. A further false is ignored, so a cursor
// pushed by other code is not popped.
void ViewerWindow::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busy_;
  } else if (busy_ > 0) {
    QApplication::restoreOverrideCursor();
    --busy_;
  }
}

// Reached from the button and from the Viewer. The check is needed because calling an empty
// std::function throws.
void ViewerWindow::ShowMediumDialog() {
  if (onOpenMediumDialog) onOpenMediumDialog();
}

void ViewerWindow::SetFolderChoices(const std::vector<std::string>& items) { comboBox1_->SetItems(ItemsQ(items)); }
void ViewerWindow::SetXmlChoices(const std::vector<std::string>& items) { comboBox2_->SetItems(ItemsQ(items)); }

void ViewerWindow::ShowFolderChoice(int index) { comboBox1_->setCurrentIndex(index); }
void ViewerWindow::ShowXmlChoice(int index) { comboBox2_->setCurrentIndex(index); }
void ViewerWindow::SetNotice(const std::string& text) { label4_->setText(gui::Utf8(text)); }

void ViewerWindow::ShowMediumControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{label1_, label2_, comboBox1_, comboBox2_, lblTitleMediaNo_,
                                                    edtMediaNo_, lblTitleFilePath_, edtFileName_,
                                                    lblSwitchingDisplay_, btbSwitchingDisplay_}) {
    w->show();
  }
  // Page 0 is the blank one. Only that is replaced, so a message already put up by
  // ShowNameTreeMessage stays in view.
  if (nameStack_->currentIndex() == 0) nameStack_->setCurrentWidget(treeView2_);
}

// Only the two fields go; their titles stay. ShowMediumControls brings the fields back.
void ViewerWindow::HideMediumFields() {
  edtMediaNo_->hide();
  edtFileName_->hide();
}

void ViewerWindow::SetMediaNo(const std::string& text) { edtMediaNo_->setText(gui::Utf8(text)); }
void ViewerWindow::ShowMediaNo(bool visible) { edtMediaNo_->setVisible(visible); }
void ViewerWindow::SetFilePath(const std::string& path) {
  edtFileName_->setText(gui::Utf8(path));
  edtFileName_->setToolTip(gui::Utf8(path));
}

// Makes one level only; deeper nodes wait until their parent is listed. The items keep raw
// addresses, so the nodes must live until NameTreeRebuilt clears the tree.
void ViewerWindow::AddNameItems(QTreeWidgetItem* parent, const std::vector<std::unique_ptr<NameNode>>& nodes) {
  // One look-up object for the lot: the folders of the siblings are found once, on the medium
  // the tree was built of (the viewer may have taken another root since, keeping this tree).
  const MediumFiles files(nameRoot_);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(nodes.size()));
  for (const auto& child : nodes) {
    const NameNode* node = child.get();
    auto* item = new QTreeWidgetItem();
    const QString text = gui::Utf8(node->text);  // shared by the label and its tooltip
    item->setText(0, text);
    item->setToolTip(0, text);
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    // A node without info names no file, so nothing is looked up and it has no icon. A file absent
    // from the medium has none either, whereas the explorer tree picks one by the file's name.
    if (node->info) {
      const MediumEntry entry = files.Look(node->info->FullPath());
      if (entry.kind != EntryKind::Absent) item->setIcon(0, EntryIcon(icons_, this, entry));
    }
    // The flag tells whether the node has children, although no items exist for them yet.
    nameItems_.Add(node, item, !node->children.empty());
    items.append(item);
  }
  // Inserted at once, the view lays out one change rather than one per item.
  if (parent != nullptr) {
    parent->addChildren(items);
  } else {
    treeView2_->addTopLevelItems(items);
  }
}

void ViewerWindow::ListNameItem(QTreeWidgetItem* item) {
  if (const NameNode* node = NodeOf<const NameNode>(item)) AddNameItems(item, node->children);
}

void ViewerWindow::NameTreeRebuilt() {
  // Clearing moves the current item, and the old items may hold addresses of nodes the Viewer has
  // already replaced. With signals blocked, none of these reach NameNodeSelected.
  QSignalBlocker block(treeView2_);
  treeView2_->clear();
  nameItems_.Clear();
  if (viewer_ == nullptr) return;
  // Set before the items are made, since AddNameItems looks files up under it, now and at each
  // later expansion.
  nameRoot_ = viewer_->State().strRootPath;
  AddNameItems(nullptr, viewer_->Names().Roots());
}

// If no item is found for the node, the current item is cleared and the Viewer is told of a null
// node.
void ViewerWindow::SelectNameNode(const NameNode* node) {
  QTreeWidgetItem* item = nameItems_.Item(node);
  treeView2_->setCurrentItem(item);
  if (item != nullptr) treeView2_->scrollToItem(item);
}

void ViewerWindow::ExpandFirstNameNodeOnly() {
  treeView2_->collapseAll();
  // Signals are not blocked here, so the expansion raises itemExpanded and the children get
  // listed. An empty tree has no item 0 and is left alone.
  if (QTreeWidgetItem* first = treeView2_->topLevelItem(0)) first->setExpanded(true);
  treeView2_->scrollToTop();
}

void ViewerWindow::ShowNameTree() { nameStack_->setCurrentWidget(treeView2_); }

void ViewerWindow::ShowNameTreeMessage(const std::string& text) {
  memMessage_->setPlainText(gui::Utf8(text));
  nameStack_->setCurrentWidget(memMessage_);
}

QTreeWidgetItem* ViewerWindow::AddExplorerItem(QTreeWidgetItem* parent, ExplorerNode* node) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(shellTreeView1_);
  const QString text = gui::Utf8(node->text);
  item->setText(0, text);
  item->setToolTip(0, text);
  item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
  // A folder is taken at its word, without a look at the medium. This entry also stands for a file
  // when there is no viewer to give the root path.
  MediumEntry entry{EntryKind::Folder, node->path, 0};
  if (!node->isFolder && viewer_ != nullptr) entry = MediumFiles(viewer_->State().strRootPath).Look(gui::Utf8Path(node->path).toStdString());
  item->setIcon(0, EntryIcon(icons_, this, entry));
  // Every folder is registered as having children, even an empty one, because its contents are
  // only asked for when it is listed.
  explorerItems_.Add(node, item, node->isFolder);
  return item;
}

void ViewerWindow::ListExplorerItem(QTreeWidgetItem* item) {
  ExplorerNode* node = NodeOf<ExplorerNode>(item);
  if (node == nullptr || viewer_ == nullptr || viewer_->Explorer() == nullptr) return;
  for (const auto& child : viewer_->Explorer()->Children(node)) AddExplorerItem(item, child.get());
}

void ViewerWindow::ExplorerTreeRebuilt() {
  QSignalBlocker block(shellTreeView1_);
  shellTreeView1_->clear();
  explorerItems_.Clear();
  if (viewer_ == nullptr || viewer_->Explorer() == nullptr) return;
  QTreeWidgetItem* root = AddExplorerItem(nullptr, viewer_->Explorer()->Root());
  // Listed by hand because the tree's signals are blocked: the itemExpanded raised by the
  // expansion below would not reach explorerItems_, and the root would open with nothing under it.
  explorerItems_.List(root);
  root->setExpanded(true);
}

void ViewerWindow::SelectExplorerNode(const ExplorerNode* node) {
  QTreeWidgetItem* item = explorerItems_.Item(node);
  shellTreeView1_->setCurrentItem(item);
  if (item != nullptr) shellTreeView1_->scrollToItem(item);
}

// Exactly one of the two tree panels is made visible; the page panel is left as it is.
void ViewerWindow::ShowView(bool explorer, const std::string& switchCaption) {
  btbSwitchingDisplay_->setText(gui::Utf8(switchCaption));
  panel2_->setVisible(explorer);
  panel4_->setVisible(!explorer);
}

void ViewerWindow::ShowPage(const std::filesystem::path& page) {
  // Read from its file, on the scheme of the pages drawn as written: the same site for all.
  webBrowser1_->load(PageUrl(page));
  panel6_->show();
  bitBtn3_->setEnabled(true);
}

bool ViewerWindow::BeginPage(const std::filesystem::path& page) {
  // Taken before Begin, because the callback given to it changes all three values and EndPage
  // needs the old ones.
  before_ = {webBrowser1_->url(), panel6_->isVisible(), bitBtn3_->isEnabled()};
  drawing_ = page;
  drawingShown_ = false;
  // Called when the first megabyte stands or the page is whole: by that rule a 300 KB page is
  // loaded at its end, a 5 MB page while most of it is still to come. Until then the browser keeps
  // showing the earlier page.
  streamer_->Begin(page, [this](const QUrl& url) {
    drawingShown_ = true;
    webBrowser1_->load(url);
    panel6_->show();
    bitBtn3_->setEnabled(true);
  });
  return true;
}

void ViewerWindow::FeedPage(std::string_view bytes) { streamer_->Feed(bytes); }

// Ends what BeginPage started. If End returns true, the browser has the page and nothing is
// reloaded. Otherwise a whole page is loaded from its file. A failed page that never reached the
// browser leaves the view untouched; one that did gives way to the earlier page, or to an empty
// view if none was visible.
void ViewerWindow::EndPage(bool whole) {
  if (!streamer_->End(whole)) {
    if (whole) {
      // The browser let the page go before it stood: it reads the file.
      webBrowser1_->load(PageUrl(drawing_));
      panel6_->show();
      bitBtn3_->setEnabled(true);
    } else if (!drawingShown_) {
      // Nothing of it was shown.
    } else if (before_.shown) {
      webBrowser1_->load(before_.url);
      bitBtn3_->setEnabled(before_.printable);
    } else {
      ClearPage();
    }
  }
  // Queued rather than called, so the window closes from the event loop after the caller of
  // EndPage has returned, and not in the middle of its work. The flag is reset first, so one
  // request gives one close.
  if (closeWhenDrawn_) {
    closeWhenDrawn_ = false;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

void ViewerWindow::ClearPage() {
  bitBtn3_->setEnabled(false);
  webBrowser1_->setUrl(QUrl(QStringLiteral("about:blank")));
  panel6_->hide();
}

void ViewerWindow::OpenDocument(const std::filesystem::path& file) {
  const std::u8string u = file.u8string();
  const std::string path(u.begin(), u.end());
  // The path is captured by value, so the message can still be made if the handler runs after this
  // method has returned.
  OpenWithDesktop(this, file, [path] { ErrorBox(WithPath(kNoProgramForDocument, path)); });
}

void ViewerWindow::PrintPreview() {
  // Declared before the dialog, which holds its address, so it is destroyed after it.
  QPrinter printer;
  gui::PrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
    // The page prints asynchronously; the preview waits for it.
    QEventLoop wait;
    // Connected before print() is called, so the end of the printing cannot be missed. The result
    // is ignored: a failed print ends the wait too, where waiting for success alone would hang the
    // preview.
    const auto done = connect(webBrowser1_, &QWebEngineView::printFinished, &wait, [&wait](bool) { wait.quit(); });
    webBrowser1_->print(target);
    wait.exec();
    disconnect(done);
  });
  preview.exec();
}

}  // namespace varnel::viewer
