// The program itself under the offscreen platform, with the web engine: the start on the
// construction sample, a second start while it runs, and a start without arguments.
#include "quillmar_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineFindTextResult>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <sys/stat.h>

#include <optional>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "choice_list.h"
#include "page_browser.h"
#include "page_feed.h"
#include "viewer_window.h"
#include "medium_fixture.h"
#include "viewer/messages.h"
#include "platform/splitters.h"
#include "viewer/viewer_tables.h"
#include "viewer/xml_display.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {
namespace {

using namespace testing;

// Runs the event loop until done() holds or the time is up.
template <class Done>
bool WaitFor(Done done, int milliseconds = 60000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

class QuillmarProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    RegisterPageScheme();
    static int argc = 1;
    static char name[] = "viewer_program_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  static QApplication* app_;
};

QApplication* QuillmarProgramTest::app_ = nullptr;

TEST_F(QuillmarProgramTest, StartsOnTheConstructionSampleAndRefusesASecondStart) {
  const fs::path sample = fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction" / "medium";
  platform::XmlParseOptions plain;
  plain.loadDtd = false;
  plain.validate = false;
  const auto index = platform::ParseXmlFile(sample / "INDEX_C.XML", plain);
  const std::string worksName = SelectText(DocumentElement(index.document), "工事件名等/工事名称");
  ASSERT_FALSE(worksName.empty());

  BoxLog boxes;
  QuillmarProgram program({Text(sample) + "/", "C"}, QUILLMAR_DIR);
  ASSERT_TRUE(program.Start());
  ViewerWindow* window = program.MainWindow();
  auto* browser = window->findChild<QWebEngineView*>("WebBrowser1");
  ASSERT_NE(browser, nullptr);
  bool shown = false;
  QObject::connect(browser, &QWebEngineView::loadFinished, browser,
                   [&](bool ok) { shown = shown || (ok && !PageFileOf(browser->url()).isEmpty()); });
  ASSERT_TRUE(WaitFor([&] { return shown; }));
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();

  auto* names = window->findChild<QTreeWidget*>("TreeView2");
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->topLevelItemCount(), 1);
  QTreeWidgetItem* medium = names->topLevelItem(0);
  EXPECT_EQ(medium->text(0).toStdString(), kMediumRootName);
  std::vector<std::string> children;
  for (int i = 0; i < medium->childCount(); ++i) children.push_back(medium->child(i)->text(0).toStdString());
  EXPECT_EQ(children, (std::vector<std::string>{"工事管理ファイル", "施工計画書フォルダ"}));
  EXPECT_EQ(names->currentItem(), medium->child(0));
  EXPECT_TRUE(window->findChild<QLineEdit*>("edtFileName")->text().endsWith("INDEX_C.XML"));

  QString text;
  bool read = false;
  browser->page()->toPlainText([&](const QString& plainText) {
    text = plainText;
    read = true;
  });
  ASSERT_TRUE(WaitFor([&] { return read; }));
  EXPECT_TRUE(text.contains(QString::fromStdString(worksName))) << text.toStdString();

  QuillmarProgram second({Text(sample) + "/", "C"}, QUILLMAR_DIR);
  EXPECT_FALSE(second.Start());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "２重起動できません。");
  EXPECT_EQ(boxes.boxes[0].caption, "メッセージ");
  EXPECT_EQ(boxes.boxes[0].icon, platform::BoxIcon::Error);
  EXPECT_EQ(second.MainWindow(), nullptr);
}

TEST_F(QuillmarProgramTest, StartWithoutArgumentsIsRefused) {
  BoxLog boxes;
  QuillmarProgram program({}, QUILLMAR_DIR);
  EXPECT_FALSE(program.Start());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kDirectStart});
  EXPECT_EQ(program.MainWindow(), nullptr);
}

// Opens every branch as a user would, one after another: the items below an item are made
// when it is first expanded, which expandAll does not tell the tree.
void ExpandEveryItem(QTreeWidget* tree) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setExpanded(true);
}

// Every item of both trees shows its whole label: the column is never narrower than the
// widest label, and each item carries its whole text as tooltip.
void ExpectWholeLabels(QTreeWidget* tree) {
  ASSERT_NE(tree, nullptr);
  ExpandEveryItem(tree);
  QCoreApplication::processEvents();
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const QString text = (*it)->text(0);
    EXPECT_EQ((*it)->toolTip(0), text);
    if (!tree->isVisible()) continue;
    const int needed = tree->fontMetrics().horizontalAdvance(text) + tree->iconSize().width();
    EXPECT_GE(tree->visualItemRect(*it).width(), needed) << text.toStdString();
  }
}

// The closed lists show their choice whole or elided, never cut, with the whole text as tooltip.
void ExpectWholeChoices(ChoiceList* list) {
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->itemData(i, Qt::ToolTipRole).toString(), list->itemText(i));
  const QString shown = list->ShownText();
  EXPECT_TRUE(shown == list->currentText() ||
              (shown.endsWith(QChar(0x2026)) && list->currentText().startsWith(shown.chopped(1))))
      << shown.toStdString();
  EXPECT_EQ(list->toolTip(), list->currentText());
}

// The rows a user sees: every item whose parents are expanded, indented by depth.
void AddShownRows(QTreeWidgetItem* item, int depth, std::string* rows) {
  *rows += std::string(static_cast<std::size_t>(depth) * 2, ' ') + item->text(0).toStdString() + "\n";
  if (!item->isExpanded()) return;
  for (int i = 0; i < item->childCount(); ++i) AddShownRows(item->child(i), depth + 1, rows);
}

std::string ShownRows(QTreeWidget* tree) {
  std::string rows;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) AddShownRows(tree->topLevelItem(i), 0, &rows);
  return rows;
}

QTreeWidgetItem* ItemNamed(QTreeWidget* tree, const char* text) {
  const QList<QTreeWidgetItem*> found = tree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// The name tree opens by the keys and the selection whether or not a branch was open before.
TEST_F(QuillmarProgramTest, NameBranchesOpenByKeysAndSelection) {
  const fs::path sample = fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction" / "medium";
  BoxLog boxes;
  QuillmarProgram program({Text(sample) + "/", "C"}, QUILLMAR_DIR);
  ASSERT_TRUE(program.Start());
  ViewerWindow* window = program.MainWindow();
  auto* names = window->findChild<QTreeWidget*>("TreeView2");
  ASSERT_NE(names, nullptr);
  ASSERT_TRUE(WaitFor([&] { return names->topLevelItemCount() > 0; }));
  const std::string top = std::string(kMediumRootName) + "\n  工事管理ファイル\n  施工計画書フォルダ\n";
  const std::string plan = top + "    施工計画書管理ファイル\n    施工計画書オリジナルファイルフォルダ\n";
  const std::string all = plan + "      PLA01_01.PDF\n";
  struct Case {
    const char* from;
    std::vector<Qt::Key> keys;
    std::string rows;
    const char* current;
  };
  const std::vector<Case> cases = {
      {"工事管理ファイル", {}, top, "工事管理ファイル"},
      {"施工計画書フォルダ", {Qt::Key_Right}, plan, "施工計画書フォルダ"},
      {"施工計画書フォルダ", {Qt::Key_Plus, Qt::Key_Down}, plan, "施工計画書管理ファイル"},
      {"施工計画書フォルダ", {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Plus}, all, "施工計画書オリジナルファイルフォルダ"},
      {"施工計画書フォルダ", {Qt::Key_Plus, Qt::Key_Minus}, top, "施工計画書フォルダ"},
      {kMediumRootName, {Qt::Key_Asterisk}, all, kMediumRootName},
      {"施工計画書フォルダ", {Qt::Key_Asterisk}, all, "施工計画書フォルダ"},
  };
  for (int pass = 0; pass < 2; ++pass) {  // on a fresh tree, then on one whose branches were listed
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.from) + " pass " + std::to_string(pass));
      window->NameTreeRebuilt();
      if (pass == 1) ExpandEveryItem(names);  // every branch listed, then closed again
      window->ExpandFirstNameNodeOnly();
      names->setCurrentItem(ItemNamed(names, c.from));
      for (Qt::Key key : c.keys) QTest::keyClick(names, key);
      EXPECT_EQ(ShownRows(names), c.rows);
      ASSERT_NE(names->currentItem(), nullptr);
      EXPECT_EQ(names->currentItem()->text(0).toStdString(), c.current);
    }
  }

  // A node deep in branches never opened is selected with the branches to it opened.
  ExpandEveryItem(names);
  const QVariant pdf = ItemNamed(names, "PLA01_01.PDF")->data(0, Qt::UserRole);
  window->NameTreeRebuilt();
  window->ExpandFirstNameNodeOnly();
  window->SelectNameNode(reinterpret_cast<const NameNode*>(pdf.value<quintptr>()));
  EXPECT_EQ(ShownRows(names), all);
  ASSERT_NE(names->currentItem(), nullptr);
  EXPECT_EQ(names->currentItem()->text(0).toStdString(), "PLA01_01.PDF");
}

TEST_F(QuillmarProgramTest, NarrowControlsKeepTheirWholeTexts) {
  const fs::path sample = fs::path(VARNEL_SOURCE_DIR) / "samples" / "design-d06-real" / "medium";
  BoxLog boxes;
  QuillmarProgram program({Text(sample), "C"}, QUILLMAR_DIR);
  ASSERT_TRUE(program.Start());
  ViewerWindow* window = program.MainWindow();
  auto* names = window->findChild<QTreeWidget*>("TreeView2");
  ASSERT_NE(names, nullptr);
  ASSERT_TRUE(WaitFor([&] { return names->topLevelItemCount() > 0; }));
  auto* xmlList = window->findChild<ChoiceList*>("ComboBox2");
  ASSERT_NE(xmlList, nullptr);
  EXPECT_EQ(xmlList->currentText().toStdString(), "業務管理ファイル［INDEX_D.XML］");
  ExpectWholeChoices(xmlList);
  ExpectWholeChoices(window->findChild<ChoiceList*>("ComboBox1"));
  // A name pane narrower than the longest labels.
  auto* splitter = window->findChild<QSplitter*>("Splitter1");
  ASSERT_NE(splitter, nullptr);
  splitter->setSizes({0, 120, 640});
  ExpectWholeLabels(names);
  ExpectWholeLabels(window->findChild<QTreeWidget*>("ShellTreeView1"));

  // The report list's first column holds the report names in lines of more than a few characters.
  QTreeWidgetItem* report = nullptr;
  for (QTreeWidgetItemIterator it(names); *it; ++it) {
    if ((*it)->text(0) == QStringLiteral("報告書管理ファイル")) report = *it;
  }
  ASSERT_NE(report, nullptr);
  auto* browser = window->findChild<QWebEngineView*>("WebBrowser1");
  bool shown = false;
  QObject::connect(browser, &QWebEngineView::loadFinished, browser,
                   [&](bool ok) { shown = shown || (ok && browser->url().fileName() == QStringLiteral("REPORT.html")); });
  names->setCurrentItem(report);
  ASSERT_TRUE(WaitFor([&] { return shown; }));
  double ems = 0;
  bool measured = false;
  browser->page()->runJavaScript(
      QStringLiteral("(function(){ var td = document.querySelector('table.list td');"
                     " return td.getBoundingClientRect().width / parseFloat(getComputedStyle(td).fontSize); })()"),
      QWebEngineScript::ApplicationWorld, [&](const QVariant& width) {
        ems = width.toDouble();
        measured = true;
      });
  ASSERT_TRUE(WaitFor([&] { return measured; }));
  EXPECT_GE(ems, 10.0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
}

// A document no desktop program takes is told in a box naming it, whether the desktop has
// no opener at all or its opener fails.
TEST_F(QuillmarProgramTest, DocumentWithoutAProgramIsTold) {
  const fs::path sample = fs::path(VARNEL_SOURCE_DIR) / "samples" / "construction" / "medium";
  BoxLog boxes;
  QuillmarProgram program({Text(sample), "C"}, QUILLMAR_DIR);
  ASSERT_TRUE(program.Start());
  ScratchDir bin;
  WriteBytes(bin / "xdg-open", "#!/bin/sh\nexit 4\n");
  ::chmod((bin / "xdg-open").c_str(), 0755);
  const QByteArray path = qgetenv("PATH");
  const fs::path pdf = sample / "PLAN" / "ORG" / "PLA01_01.PDF";
  const std::string expected = std::string(kNoProgramForDocument) + "\n\r" + Text(pdf);
  for (const fs::path& folder : {fs::path(bin / "none"), bin.path()}) {
    qputenv("PATH", QByteArray::fromStdString(folder.string()));
    const std::size_t before = boxes.boxes.size();
    program.MainWindow()->OpenDocument(pdf);
    EXPECT_TRUE(WaitFor([&] { return boxes.boxes.size() > before; })) << folder;
    if (boxes.boxes.size() > before) {
      EXPECT_EQ(boxes.boxes.back().text, expected);
    }
  }
  qputenv("PATH", path);
}

// A long list stands in blocks drawn only when in sight; finding in the page still reaches
// every row, a block out of sight as well, each value as often as the page holds it.
TEST_F(QuillmarProgramTest, FindingInALongListReachesEveryRow) {
  ScratchDir medium;
  ScratchDir work;
  std::string xml = "<photodata DTD_version=\"05\"><基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報>";
  for (int i = 1; i <= 1200; ++i) {
    xml += "<写真情報><写真ファイル情報><シリアル番号>" + std::to_string(i) + "</シリアル番号><写真ファイル名>P" +
           std::to_string(1000000 + i) + ".JPG</写真ファイル名></写真ファイル情報><撮影工種区分><写真タイトル>" +
           (i == 1150 ? "最後の方の題" : "題") + "</写真タイトル></撮影工種区分></写真情報>";
  }
  WriteManagedXml(medium / "PHOTO/PHOTO.XML", xml + "</photodata>");
  const auto lines = platform::ReadTextLines(fs::path(QUILLMAR_DIR) / "ManageXMLList.csv");
  ASSERT_TRUE(lines.has_value());
  std::vector<std::string> rows;
  for (const std::string& line : *lines) {
    if (TableFields(line).front() == "C") rows.push_back(line);
  }
  platform::XmlParseResult parsed = LoadManagementXml(medium / "PHOTO/PHOTO.XML");
  ASSERT_TRUE(parsed.ok()) << parsed.errorText;
  const DisplayPage page = ConvertForDisplay(std::move(parsed.document), Text(medium / "PHOTO/PHOTO.XML"),
                                             {QUILLMAR_DIR, "C", rows, Text(medium / "PHOTO"), Text(medium.path()), work.path()});

  QWidget window;
  window.resize(800, 600);
  QWebEngineProfile* profile = MakePageProfile(&window);
  const std::unique_ptr<QWebEngineView> browser(MakePageBrowser(&window, profile, [](const QUrl&) {}));
  browser->resize(800, 600);
  window.show();
  bool loaded = false;
  QObject::connect(browser.get(), &QWebEngineView::loadFinished, browser.get(), [&](bool ok) { loaded = ok; });
  browser->load(QUrl::fromLocalFile(QString::fromStdString(Text(page.page))));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));
  struct Case {
    const char* text;
    int matches;
  };
  for (const Case& c : std::vector<Case>{{"最後の方の題", 1}, {"P1001200.JPG", 1}, {"P1000199.JPG", 1}, {"P10011", 100}}) {
    int found = -1;
    browser->page()->findText(QString::fromUtf8(c.text), {},
                              [&](const QWebEngineFindTextResult& result) { found = result.numberOfMatches(); });
    ASSERT_TRUE(WaitFor([&] { return found >= 0; })) << c.text;
    EXPECT_EQ(found, c.matches) << c.text;
  }
}

// The bytes of a page being written reach the browser each once and in order, however they
// are written and read; what was read is not kept; the end is told only once the page is whole,
// and a page that failed tells its reader so.
TEST(PageBytesTest, EveryByteReachesTheReaderOnce) {
  std::string page;
  for (int i = 0; page.size() < 300000; ++i) page += "<tr><td>" + std::to_string(i) + "</td></tr>";
  const struct {
    std::size_t chunk, read;
  } kCases[] = {{1, 7}, {4096, 65536}, {65536, 1000}, {300000, 65536}};
  for (const auto& c : kCases) {
    PageBytes bytes;
    std::string read;
    char buffer[65536];
    for (std::size_t at = 0; at < page.size(); at += c.chunk) {
      bytes.Append(std::string_view(page).substr(at, c.chunk));
      EXPECT_FALSE(bytes.atEnd());
      const qint64 n = bytes.read(buffer, static_cast<qint64>(c.read));
      ASSERT_GE(n, 0) << c.chunk << " " << c.read;
      read.append(buffer, static_cast<std::size_t>(n));
      EXPECT_EQ(bytes.Pending(), static_cast<qint64>(std::min(page.size(), at + c.chunk) - read.size()));
    }
    EXPECT_FALSE(bytes.atEnd());
    bytes.End(true);
    bytes.Append("after the end");
    while (!bytes.atEnd()) {
      const qint64 n = bytes.read(buffer, static_cast<qint64>(c.read));
      ASSERT_GT(n, 0) << c.chunk << " " << c.read;
      read.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(read, page) << c.chunk << " " << c.read;
  }
  PageBytes failed;
  failed.Append("<html><body>");
  failed.End(false);
  char buffer[64];
  EXPECT_EQ(failed.Pending(), 0);
  EXPECT_FALSE(failed.atEnd());
  EXPECT_EQ(failed.read(buffer, sizeof buffer), -1);
}

// A medium of a plan of many originals, one of them on the medium; each original's Japanese
// name of nameLength characters, when given.
void WriteLongPlanMedium(const fs::path& medium, std::size_t nameLength = 0) {
  WriteManagedXml(medium / "INDEX_C.XML",
                  "<constdata DTD_version=\"06\"><基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数>"
                  "<適用要領基準>土木201903-01</適用要領基準><施工計画書フォルダ名>PLAN</施工計画書フォルダ名>"
                  "<施工計画書オリジナルファイルフォルダ名>PLAN/ORG</施工計画書オリジナルファイルフォルダ名></基礎情報>"
                  "<工事件名等><工事名称>千代田地区護岸工事</工事名称></工事件名等></constdata>");
  std::string entries;
  for (int i = 0; i < 400; ++i) {
    std::string name;
    for (std::size_t n = 0; n < nameLength; ++n) name += "計";
    entries += "<オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_" + std::to_string(1000 + i) +
               ".PDF</施工計画書オリジナルファイル名>" +
               (nameLength > 0 ? "<施工計画書オリジナルファイル日本語名>" + name + "</施工計画書オリジナルファイル日本語名>" : "") +
               "</オリジナルファイル情報>";
  }
  WriteManagedXml(medium / "PLAN/PLAN.XML", "<plandata DTD_version=\"05\"><施工計画書情報>" + entries + "</施工計画書情報></plandata>");
  WriteDocument(medium / "PLAN/ORG/PLA01_1000.PDF");
}

// Until the browser loaded a page of that file name.
bool WaitForPage(QWebEngineView* browser, const char* name) {
  bool shown = false;
  const auto connection = QObject::connect(browser, &QWebEngineView::loadFinished, browser, [&](bool ok) {
    shown = shown || (ok && QFileInfo(PageFileOf(browser->url())).fileName() == QString::fromUtf8(name));
  });
  const bool done = WaitFor([&] { return shown; });
  QObject::disconnect(connection);
  return done;
}

// Runs load and waits for the browser's load it starts; false when that did not load.
bool LoadIn(QWebEngineView* browser, const std::function<void()>& load) {
  bool done = false, ok = false;
  const auto connection = QObject::connect(browser, &QWebEngineView::loadFinished, browser, [&](bool success) {
    done = true;
    ok = success;
  });
  load();
  const bool finished = WaitFor([&] { return done; });
  QObject::disconnect(connection);
  return finished && ok;
}

// The browser's answer to an asynchronous question, once it came; none when the time ran out.
template <class Answer, class Ask>
std::optional<Answer> Asked(Ask ask) {
  std::optional<Answer> answer;
  ask([&](const Answer& given) { answer = given; });
  WaitFor([&] { return answer.has_value(); });
  return answer;
}

template <class Result>
Result RunIn(QWebEngineView* browser, const char* script, Result fallback) {
  const auto value = Asked<QVariant>([&](auto done) {
    browser->page()->runJavaScript(QString::fromUtf8(script), QWebEngineScript::ApplicationWorld, done);
  });
  return value ? value->template value<Result>() : fallback;
}

QString PlainText(QWebEngineView* browser) {
  return Asked<QString>([&](auto done) { browser->page()->toPlainText(done); }).value_or(QString());
}

// The pages a printing of the page fills.
int PrintedPages(QWebEngineView* browser) {
  const QByteArray pdf = Asked<QByteArray>([&](auto done) { browser->page()->printToPdf(done); }).value_or(QByteArray());
  return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

// The viewer's browser once the plan page of the medium the program started on was loaded;
// null when the start, the index page or the plan page did not come.
QWebEngineView* ShowPlanPage(QuillmarProgram& program) {
  if (!program.Start()) return nullptr;
  ViewerWindow* window = program.MainWindow();
  auto* browser = window->findChild<QWebEngineView*>("WebBrowser1");
  auto* names = window->findChild<QTreeWidget*>("TreeView2");
  if (browser == nullptr || names == nullptr || !WaitForPage(browser, "INDEX_C.html")) return nullptr;
  ExpandEveryItem(names);
  QTreeWidgetItem* plan = ItemNamed(names, "施工計画書管理ファイル");
  if (plan == nullptr || !LoadIn(browser, [&] { names->setCurrentItem(plan); })) return nullptr;
  return browser;
}

// A page file loaded as a file, in a browser of its own of the viewer's kind.
class PlainlyLoaded {
 public:
  PlainlyLoaded(const QString& file, const QSize& size)
      : profile_(MakePageProfile(&holder_)), view_(MakePageBrowser(&holder_, profile_, [](const QUrl&) {})) {
    holder_.resize(800, 600);
    view_->resize(size);
    holder_.show();
    loaded_ = LoadIn(view_.get(), [&] { view_->load(QUrl::fromLocalFile(file)); });
  }
  bool Loaded() const { return loaded_; }
  QWebEngineView* View() const { return view_.get(); }

 private:
  QWidget holder_;
  QWebEngineProfile* profile_;
  std::unique_ptr<QWebEngineView> view_;  // goes before its profile
  bool loaded_ = false;
};

// The page of a management file is drawn while it is written: it is the page of its file, read
// with its style sheet; finding and printing reach all of it; its links reach the viewer as the
// documents' paths; loaded again, it is read from its file.
TEST_F(QuillmarProgramTest, APageDrawnAsItIsWrittenIsThePageOfItsFile) {
  ScratchDir medium;
  WriteLongPlanMedium(medium.path());
  BoxLog boxes;
  QuillmarProgram program({Text(medium.path()) + "/", "C"}, QUILLMAR_DIR);
  QWebEngineView* browser = ShowPlanPage(program);
  ASSERT_NE(browser, nullptr);
  const QString file = PageFileOf(browser->url());
  EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("PLAN.html"));

  const PlainlyLoaded plain(file, browser->size());
  ASSERT_TRUE(plain.Loaded());
  QWebEngineView* fromFile = plain.View();
  EXPECT_TRUE(PlainText(browser).contains(QStringLiteral("PLA01_1399.PDF")));
  // The same document, as parsed of the file.
  const char* whole = "document.documentElement.outerHTML";
  EXPECT_EQ(RunIn<QString>(browser, whole, {}).toStdString(), RunIn<QString>(fromFile, whole, {}).toStdString());
  // style.css beside the page: the heading's rule.
  const char* rule = "getComputedStyle(document.querySelector('h1')).borderBottomWidth";
  EXPECT_EQ(RunIn<QString>(browser, rule, {}).toStdString(), "2px");
  int found = -1;
  browser->page()->findText(QStringLiteral("PLA01_1399.PDF"), {},
                            [&](const QWebEngineFindTextResult& result) { found = result.numberOfMatches(); });
  ASSERT_TRUE(WaitFor([&] { return found >= 0; }));
  EXPECT_EQ(found, 1);
  const int printed = PrintedPages(browser);
  EXPECT_GT(printed, 1);
  EXPECT_EQ(printed, PrintedPages(fromFile));

  // The document's link, as clicked: no desktop program takes it, which names its path.
  ScratchDir bin;
  WriteBytes(bin / "xdg-open", "#!/bin/sh\nexit 4\n");
  ::chmod((bin / "xdg-open").c_str(), 0755);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(bin.path().string()));
  const std::size_t before = boxes.boxes.size();
  RunIn<bool>(browser, "document.querySelector('a.document').click(); true", false);
  EXPECT_TRUE(WaitFor([&] { return boxes.boxes.size() > before; }));
  qputenv("PATH", path);
  ASSERT_EQ(boxes.boxes.size(), before + 1);
  EXPECT_EQ(boxes.boxes.back().text, std::string(kNoProgramForDocument) + "\n\r" + Text(medium / "PLAN/ORG/PLA01_1000.PDF"));

  WriteBytes(fs::path(file.toStdString()), "<!DOCTYPE html><html><body><p>written again</p></body></html>");
  ASSERT_TRUE(LoadIn(browser, [&] { browser->reload(); }));
  EXPECT_EQ(PlainText(browser), QStringLiteral("written again"));
}

// A page long enough that the browser reads it while it is still written is the document of its
// file all the same.
TEST_F(QuillmarProgramTest, ALongPageReadAsItIsWrittenIsTheDocumentOfItsFile) {
  ScratchDir medium;
  WriteLongPlanMedium(medium.path(), 1000);
  BoxLog boxes;
  QuillmarProgram program({Text(medium.path()) + "/", "C"}, QUILLMAR_DIR);
  QWebEngineView* browser = ShowPlanPage(program);
  ASSERT_NE(browser, nullptr);
  const QString file = PageFileOf(browser->url());
  EXPECT_GT(QFileInfo(file).size(), 1 << 20);
  const PlainlyLoaded plain(file, browser->size());
  ASSERT_TRUE(plain.Loaded());
  const char* whole = "document.documentElement.outerHTML";
  const std::string streamed = RunIn<QString>(browser, whole, {}).toStdString();
  EXPECT_GT(streamed.size(), std::size_t{1} << 20);
  EXPECT_EQ(streamed, RunIn<QString>(plain.View(), whole, {}).toStdString());
  EXPECT_TRUE(boxes.boxes.empty());
}

// A page whose sheet stops midway leaves the page shown before, told as a page that cannot be
// made always was: whether the browser began to read it (a long page) or not yet.
TEST_F(QuillmarProgramTest, APageFailingMidwayLeavesThePageBefore) {
  ScratchDir medium;
  WriteLongPlanMedium(medium.path());
  const struct {
    const char* label;
    std::size_t rowBytes;  // of each row, about
    bool read;             // the browser began to read the page
  } kCases[] = {{"a short page", 0, false}, {"a long page", 4000, true}};
  for (const auto& c : kCases) {
    ScratchDir programFolder;
    CopyProgramFolder(QUILLMAR_DIR, programFolder.path());
    WriteBytes(programFolder / "xsl/C/plan.xsl",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""
               " xmlns:quillmar=\"urn:varnel:quillmar\" extension-element-prefixes=\"quillmar\">"
               "<xsl:output method=\"html\" encoding=\"UTF-8\" indent=\"no\"/>"
               "<xsl:template match=\"/\"><html><body><h1>途中の頁</h1><table><xsl:for-each select=\"//オリジナルファイル情報\">"
               "<quillmar:entry-row><tr><td><xsl:value-of select=\".\"/></td><td>" +
                   std::string(c.rowBytes, 'x') +
                   "</td></tr></quillmar:entry-row></xsl:for-each>"
                   "</table><xsl:message terminate=\"yes\">止まるシート</xsl:message></body></html></xsl:template>"
                   "</xsl:stylesheet>\n");
    BoxLog boxes;
    QuillmarProgram program({Text(medium.path()) + "/", "C"}, programFolder.path());
    ASSERT_TRUE(program.Start()) << c.label;
    ViewerWindow* window = program.MainWindow();
    auto* browser = window->findChild<QWebEngineView*>("WebBrowser1");
    auto* names = window->findChild<QTreeWidget*>("TreeView2");
    ASSERT_TRUE(WaitForPage(browser, "INDEX_C.html")) << c.label;
    const QUrl index = browser->url();
    const QString before = PlainText(browser);
    ASSERT_TRUE(before.contains(QStringLiteral("千代田地区護岸工事"))) << c.label;
    ExpandEveryItem(names);
    QTreeWidgetItem* plan = ItemNamed(names, "施工計画書管理ファイル");
    ASSERT_NE(plan, nullptr);
    // The page is made (and fails) before the selection returns; a browser that began to read
    // it loads the page before again.
    names->setCurrentItem(plan);
    if (c.read) {
      ASSERT_TRUE(WaitForPage(browser, "INDEX_C.html")) << c.label;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.label;
    EXPECT_NE(boxes.boxes[0].text.find("止まるシート"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_EQ(browser->url(), index) << c.label;
    EXPECT_EQ(PlainText(browser), before) << c.label;
    EXPECT_TRUE(window->findChild<QPushButton*>("BitBtn3")->isEnabled()) << c.label;
  }
}

// The main program's viewer button starts "Quillmar/Quillmar" below its own folder; the
// viewer's settings and tables stand beside it there.
TEST_F(QuillmarProgramTest, StandsWhereTheMainProgramStartsIt) {
  const fs::path folder = fs::path(VARNEL_BIN_DIR) / "Quillmar";
  for (const char* file : {"Quillmar", "Kankyo.ini", "ManageFolderList.csv", "ManageXMLList.csv", "css/style.css",
                           "xsl/C/index_c.xsl", "xsl/D/index_d.xsl"}) {
    EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
  }
}

}  // namespace
}  // namespace varnel::viewer
