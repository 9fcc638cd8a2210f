// The program itself under the offscreen platform, with the web engine: the start on the
// construction sample, a second start while it runs, and a start without arguments.
#include "quillmar_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "frm_main.h"
#include "medium_fixture.h"
#include "viewer/messages.h"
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
  TFrmMain* window = program.MainWindow();
  auto* browser = window->findChild<QWebEngineView*>("WebBrowser1");
  ASSERT_NE(browser, nullptr);
  bool shown = false;
  QObject::connect(browser, &QWebEngineView::loadFinished, browser,
                   [&](bool ok) { shown = shown || (ok && browser->url().isLocalFile()); });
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
