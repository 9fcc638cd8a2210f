// The viewer's reactions behind its window, with a screen that records what it is told.
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

#include "fake_screen.h"
#include "medium_fixture.h"
#include "platform/temp_folder.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"

namespace varnel::viewer {
namespace {

using namespace testing;

// A construction medium: its management file, a plan with two originals (one of them a
// program in disguise) and a meeting folder the management file does not describe.
struct Session {
  ScratchDir medium;
  FakeScreen screen;
  std::unique_ptr<Viewer> viewer;

  explicit Session(const fs::path& programFolder = QUILLMAR_DIR) {
    WriteManagedXml(medium / "INDEX_C.XML",
                    "<constdata DTD_version=\"06\"><基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数>"
                    "<適用要領基準>土木201903-01</適用要領基準><施工計画書フォルダ名>PLAN</施工計画書フォルダ名>"
                    "<施工計画書オリジナルファイルフォルダ名>PLAN/ORG</施工計画書オリジナルファイルフォルダ名></基礎情報>"
                    "<工事件名等><工事名称>千代田地区護岸工事</工事名称></工事件名等></constdata>");
    WriteManagedXml(medium / "PLAN/PLAN.XML",
                    "<plandata DTD_version=\"05\"><施工計画書情報><オリジナルファイル情報>"
                    "<施工計画書オリジナルファイル名>PLA01_01.PDF</施工計画書オリジナルファイル名></オリジナルファイル情報>"
                    "<オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_02.PDF</施工計画書オリジナルファイル名>"
                    "</オリジナルファイル情報></施工計画書情報></plandata>");
    WriteDocument(medium / "PLAN/ORG/PLA01_01.PDF");
    WriteDocument(medium / "PLAN/ORG/PLA01_02.PDF", "MZ\x90\x00 a program");
    viewer = std::make_unique<Viewer>(screen, programFolder, Text(medium.path()), "C");
    screen.viewer = viewer.get();
  }
  const NameNode* Node(const std::string& text) const { return NodeNamed(viewer->Names(), text); }
  // The explorer's node of a path below the medium's root, listing the folders on the way.
  ExplorerNode* ExplorerNodeAt(const std::vector<std::string>& parts) const {
    ExplorerTree* explorer = viewer->Explorer();
    ExplorerNode* at = explorer->Root();
    for (const std::string& part : parts) {
      ExplorerNode* next = nullptr;
      for (const auto& child : explorer->Children(at)) {
        if (child->text == part) next = child.get();
      }
      if ((at = next) == nullptr) break;
    }
    return at;
  }
};

TEST(ViewerTest, FirstActivationShowsTheMediumAndItsManagementFile) {
  Session s;
  BoxLog boxes;
  s.viewer->FirstActivate();
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(s.screen.mediumControls);
  EXPECT_EQ(s.screen.mediaNo, "1/1");
  EXPECT_EQ(s.screen.xmlChoices.front(), "");
  // The management file's node is selected, which shows it and points the list at it.
  EXPECT_EQ(s.screen.selectedName, s.Node("工事管理ファイル"));
  ASSERT_EQ(s.screen.pages.size(), 1u);
  EXPECT_NE(ReadBytes(s.screen.pages[0]).find("千代田地区護岸工事"), std::string::npos);
  EXPECT_EQ(s.screen.xmlChoices[static_cast<std::size_t>(s.screen.xmlChoice)], "工事管理ファイル［INDEX_C.XML］");
  // The page lies in the viewer's own private folder.
  const fs::path work = platform::UserTempSubFolder("Quillmar");
  EXPECT_EQ(s.screen.pages[0].parent_path(), work);
  struct stat st {};
  ASSERT_EQ(::lstat(work.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The explorer tree starts on the management file, without showing it again.
  ASSERT_NE(s.screen.selectedExplorer, nullptr);
  EXPECT_EQ(s.screen.selectedExplorer->text, "INDEX_C.XML");
  EXPECT_EQ(s.screen.pages.size(), 1u);

  s.viewer->FirstActivate();  // later activations do nothing
  EXPECT_EQ(s.screen.pages.size(), 1u);
}

TEST(ViewerTest, DocumentsOpenOnlyWhenActivatedAndProgramsNever) {
  Session s;
  s.viewer->FirstActivate();
  BoxLog boxes;
  const NameNode* pdf = s.Node("PLA01_01.PDF");
  const NameNode* program = s.Node("PLA01_02.PDF");
  ASSERT_NE(pdf, nullptr);
  ASSERT_NE(program, nullptr);
  s.screen.SelectNameNode(pdf);  // moving the selection shows the path only
  EXPECT_EQ(s.screen.filePath, Text(s.medium / "PLAN/ORG/PLA01_01.PDF"));
  EXPECT_TRUE(s.screen.opened.empty());
  s.viewer->NameNodeActivated(pdf);
  EXPECT_EQ(s.screen.opened, std::vector<fs::path>{s.medium / "PLAN/ORG/PLA01_01.PDF"});
  s.viewer->NameNodeActivated(program);
  EXPECT_EQ(s.screen.opened.size(), 1u);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kProgramNotOpened});

  // In the explorer tree likewise.
  ExplorerTree* explorer = s.viewer->Explorer();
  ExplorerNode* plan = nullptr;
  for (const auto& child : explorer->Children(explorer->Root())) {
    if (child->text == "PLAN") plan = child.get();
  }
  ASSERT_NE(plan, nullptr);
  ExplorerNode* org = explorer->Children(plan).front().get();
  ExplorerNode* explorerPdf = explorer->Children(org).front().get();
  s.viewer->ExplorerNodeSelected(explorerPdf);
  EXPECT_EQ(s.screen.opened.size(), 1u);
  s.viewer->ExplorerNodeActivated(explorerPdf);
  EXPECT_EQ(s.screen.opened.size(), 2u);
}

// An XML of the medium whose name no management file of the kind has (an original, a data
// file) is shown as its text, whether it parses or not, without its DTD and without a box;
// a management file that does not validate is still told as one.
TEST(ViewerTest, AnXmlThatIsNoManagementFileIsShownAsItsText) {
  Session s;
  WriteBytes(s.medium / "PLAN/ORG/DATA01.XML", platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                                                     "<!DOCTYPE data SYSTEM \"NOWHERE.DTD\">\r\n<data>出来形</data>\r\n"));
  WriteBytes(s.medium / "PLAN/ORG/DATA02.XML", platform::Utf8ToCp932("<data><点>一</data>"));
  WriteBytes(s.medium / "PLAN/ORG/DATA03.XML", "<?xml version=\"1.0\" encoding=\"utf-8\"?><data>測点</data>");
  // UTF-8 as its declaration says, though it does not parse; the sign may have blanks around it.
  WriteBytes(s.medium / "PLAN/ORG/DATA04.XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<data><点>測点</data>");
  WriteBytes(s.medium / "PLAN/ORG/DATA05.XML", "<?xml version='1.0' encoding = 'UTF-8'?><data>基準点</data>");
  WriteBytes(s.medium / "PLAN/PLAN.XML", platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<plandata>"));
  s.viewer->FirstActivate();
  s.viewer->SwitchDisplay(true);
  const struct {
    std::vector<std::string> path;
    std::vector<std::string> boxes;
    std::string shown;  // a text of the page shown; empty when none is
  } kCases[] = {
      {{"PLAN", "ORG", "DATA01.XML"}, {}, "encoding=&quot;Shift_JIS&quot;?&gt;\r\n&lt;!DOCTYPE data SYSTEM &quot;NOWHERE.DTD&quot;&gt;\r\n&lt;data&gt;出来形&lt;/data&gt;"},
      {{"PLAN", "ORG", "DATA02.XML"}, {}, "&lt;data&gt;&lt;点&gt;一&lt;/data&gt;"},
      {{"PLAN", "ORG", "DATA03.XML"}, {}, "&lt;data&gt;測点&lt;/data&gt;"},
      {{"PLAN", "ORG", "DATA04.XML"}, {}, "&lt;data&gt;&lt;点&gt;測点&lt;/data&gt;"},
      {{"PLAN", "ORG", "DATA05.XML"}, {}, "&lt;data&gt;基準点&lt;/data&gt;"},
      {{"PLAN", "PLAN.XML"}, {kBadManagementFile}, ""},
  };
  for (const auto& c : kCases) {
    ExplorerNode* file = s.ExplorerNodeAt(c.path);
    ASSERT_NE(file, nullptr) << c.path.back();
    const std::size_t pages = s.screen.pages.size();
    BoxLog boxes;
    s.screen.SelectExplorerNode(file);
    EXPECT_EQ(boxes.Texts(), c.boxes) << c.path.back();
    ASSERT_EQ(s.screen.pages.size(), pages + (c.shown.empty() ? 0 : 1)) << c.path.back();
    if (!c.shown.empty()) {
      EXPECT_NE(ReadBytes(s.screen.pages.back()).find(c.shown), std::string::npos) << c.path.back();
    }
  }
}

// The other text files of the medium are shown in the page as well, read in the encoding
// their byte order mark or declaration names (else the code page), whether selected or
// activated; a file that is no text in that encoding is left to its opener.
TEST(ViewerTest, TheTextFilesOfTheMediumAreShownAsText) {
  Session s;
  const std::string dtd = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!ELEMENT plandata (施工計画書情報)*>\r\n";
  WriteBytes(s.medium / "PLAN/PLAN05.DTD", platform::Utf8ToCp932(dtd));
  WriteBytes(s.medium / "PLAN/ORG/LIST.CSV", platform::Utf8ToCp932("番号,名称\r\n1,護岸\r\n"));
  WriteBytes(s.medium / "PLAN/ORG/NOTE.TXT", "\xEF\xBB\xBF測点の覚え");
  WriteBytes(s.medium / "PLAN/ORG/WIDE.TXT", std::string("\xFF\xFE\x2C\x6E\xB9\x70", 6));  // 測点 in UTF-16LE
  WriteBytes(s.medium / "PLAN/ORG/EUC.DTD", "<?xml encoding=\"EUC-JP\"?>\xC2\xAC\xC5\xC0");       // 測点 in EUC-JP
  WriteBytes(s.medium / "PLAN/ORG/DRAW.P21", "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\n");
  WriteBytes(s.medium / "PLAN/ORG/IMAGE.CSV", std::string("PK\x03\x04\0\0binary", 12));
  WriteBytes(s.medium / "PLAN/ORG/BROKEN.TXT", "\xEF\xBB\xBF\xE6\xB8");  // UTF-8 cut in a character
  s.viewer->FirstActivate();
  s.viewer->SwitchDisplay(true);
  const struct {
    std::vector<std::string> path;
    std::string shown;  // a text of the page; empty: left to its opener
  } kCases[] = {
      {{"PLAN", "PLAN05.DTD"}, "&lt;!ELEMENT plandata (施工計画書情報)*&gt;"},
      {{"PLAN", "ORG", "LIST.CSV"}, "番号,名称\r\n1,護岸"},
      {{"PLAN", "ORG", "NOTE.TXT"}, "<pre class=\"source\">測点の覚え</pre>"},
      {{"PLAN", "ORG", "WIDE.TXT"}, "<pre class=\"source\">測点</pre>"},
      {{"PLAN", "ORG", "EUC.DTD"}, "?&gt;測点</pre>"},
      {{"PLAN", "ORG", "DRAW.P21"}, "ISO-10303-21;"},
      {{"PLAN", "ORG", "IMAGE.CSV"}, ""},
      {{"PLAN", "ORG", "BROKEN.TXT"}, ""},
  };
  for (const auto& c : kCases) {
    ExplorerNode* file = s.ExplorerNodeAt(c.path);
    ASSERT_NE(file, nullptr) << c.path.back();
    BoxLog boxes;
    for (const bool activate : {false, true}) {
      const std::size_t pages = s.screen.pages.size();
      const std::size_t opened = s.screen.opened.size();
      if (activate) {
        s.viewer->ExplorerNodeActivated(file);
      } else {
        s.screen.SelectExplorerNode(file);
      }
      const bool shown = !c.shown.empty();
      ASSERT_EQ(s.screen.pages.size(), pages + (shown ? 1 : 0)) << c.path.back() << activate;
      EXPECT_EQ(s.screen.opened.size(), opened + (!shown && activate ? 1 : 0)) << c.path.back() << activate;
      if (shown) {
        EXPECT_NE(ReadBytes(s.screen.pages.back()).find(c.shown), std::string::npos) << c.path.back();
      }
    }
    EXPECT_TRUE(boxes.Texts().empty()) << c.path.back();
  }
}

TEST(ViewerTest, OnlyTheLinksOfThePageOpen) {
  Session s;
  s.viewer->FirstActivate();
  s.screen.SelectNameNode(s.Node("施工計画書管理ファイル"));
  ASSERT_EQ(s.screen.pages.size(), 2u);
  s.viewer->LinkActivated(s.medium / "INDEX_C.XML");  // not a link of this page
  EXPECT_EQ(s.screen.pages.size(), 2u);
  s.viewer->LinkActivated(s.medium / "PLAN/ORG/PLA01_01.PDF");
  EXPECT_EQ(s.screen.opened, std::vector<fs::path>{s.medium / "PLAN/ORG/PLA01_01.PDF"});
}

// The links of a long list are those of its every row, the last drawn as the first: a photo
// on the medium opens, one that is not (no link of the page) does not, nor another spelling.
TEST(ViewerTest, ALinkInARowDrawnLateOpens) {
  Session s;
  std::string xml = "<photodata DTD_version=\"05\"><基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報>";
  for (int i = 1; i <= 450; ++i) {
    const std::string file = "P" + std::to_string(1000000 + i) + ".JPG";
    xml += "<写真情報><写真ファイル情報><写真ファイル名>" + file + "</写真ファイル名></写真ファイル情報></写真情報>";
    if (i != 450) WriteDocument(s.medium / "PHOTO/PIC" / file);
  }
  WriteManagedXml(s.medium / "PHOTO/PHOTO.XML", xml + "</photodata>");
  s.viewer->FirstActivate();
  s.viewer->SwitchDisplay(true);
  ExplorerNode* photo = s.ExplorerNodeAt({"PHOTO", "PHOTO.XML"});
  ASSERT_NE(photo, nullptr);
  s.screen.SelectExplorerNode(photo);
  ASSERT_NE(ReadBytes(s.screen.pages.back()).find("P1000449.JPG</a>"), std::string::npos);
  const struct {
    const char* file;
    bool opens;
  } kCases[] = {{"PHOTO/PIC/P1000449.JPG", true}, {"PHOTO/PIC/P1000001.JPG", true},
                {"PHOTO/PIC/P1000450.JPG", false}, {"PHOTO/PIC/p1000448.jpg", false}, {"PHOTO/PHOTO.XML", false}};
  for (const auto& c : kCases) {
    const std::size_t opened = s.screen.opened.size();
    const std::size_t pages = s.screen.pages.size();
    s.viewer->LinkActivated(s.medium / c.file);
    EXPECT_EQ(s.screen.opened.size(), opened + (c.opens ? 1 : 0)) << c.file;
    if (c.opens && s.screen.opened.size() > opened) {
      EXPECT_EQ(s.screen.opened.back(), s.medium / c.file);
    }
    EXPECT_EQ(s.screen.pages.size(), pages) << c.file;
  }
}

// A page the browser shows already, the same file of the same bytes, is neither made nor drawn
// afresh: the double-click on a management file shows the page its first click showed, even
// when a document it links to went from the medium since. A file changed in its time or its
// bytes (the same size, the time set back) makes its page again, drawn when it differs; so does
// the list's choice (which rebuilds the trees, showing the medium's management file on the way).
TEST(ViewerTest, ThePageShownAlreadyIsNotDrawnAgain) {
  // Whether the screen draws pages as they are written or once they stand.
  for (const bool drawsWhileWritten : {false, true}) {
    SCOPED_TRACE(drawsWhileWritten ? "drawn as written" : "drawn once written");
    Session s;
    s.screen.drawsWhileWritten = drawsWhileWritten;
    s.viewer->FirstActivate();
    const NameNode* plan = s.Node("施工計画書管理ファイル");
    const fs::path planFile = s.medium / "PLAN/PLAN.XML";
    struct Step {
      const char* label;
      std::function<void()> act;
      std::size_t pages;  // pages shown after it
    };
    const std::vector<Step> steps = {
        {"selected", [&] { s.screen.SelectNameNode(plan); }, 2},
        {"double-clicked", [&] { s.viewer->NameNodeActivated(plan); }, 2},
        // Its links are made again: the page lost one.
        {"a document gone", [&] {
           fs::remove(s.medium / "PLAN/ORG/PLA01_02.PDF");
           s.viewer->NameNodeActivated(plan);
         }, 3},
        {"the file touched", [&] {
           fs::last_write_time(planFile, fs::last_write_time(planFile) + std::chrono::seconds(5));
           s.viewer->NameNodeActivated(plan);
         }, 3},
        {"activated again", [&] { s.viewer->NameNodeActivated(plan); }, 3},
        {"a byte changed, its time kept", [&] {
           const auto time = fs::last_write_time(planFile);
           std::string bytes = ReadBytes(planFile);
           const auto at = bytes.find("PLA01_01.PDF");
           ASSERT_NE(at, std::string::npos);
           bytes[at + 4] = '9';
           WriteDocument(planFile, bytes);
           fs::last_write_time(planFile, time);
           s.viewer->NameNodeActivated(plan);
         }, 4},
        {"another page", [&] { s.screen.SelectNameNode(s.Node("工事管理ファイル")); }, 5},
        {"back again", [&] { s.screen.SelectNameNode(plan); }, 6},
    };
    // A page made again at the name of the page shown is made whole first, to be compared.
    const auto shown = [&s] { return s.screen.pages.size() + s.screen.drawn.size(); };
    for (const Step& step : steps) {
      step.act();
      EXPECT_EQ(shown(), step.pages) << step.label;
    }
    const auto& items = s.screen.xmlChoices;
    s.viewer->XmlChosen(static_cast<int>(std::find(items.begin(), items.end(), "施工計画書管理ファイル［PLAN.XML］") - items.begin()));
    EXPECT_EQ(shown(), 8u);
    const auto& last = drawsWhileWritten ? s.screen.drawn : s.screen.pages;
    EXPECT_EQ(last.back().filename(), "PLAN.html");
    // Made again at its own name: the document gone and the byte changed.
    if (drawsWhileWritten) {
      EXPECT_EQ(s.screen.pages.size(), 2u);
    }
    EXPECT_TRUE(s.screen.failed.empty());
  }
}

// A screen that draws pages as they are written is handed every byte of each transformed page,
// in the order its file took them, and the end once the file stands; a page of a file's text
// is shown once written, as to any screen.
TEST(ViewerTest, APageIsDrawnAsItsFileIsWritten) {
  Session s;
  s.screen.drawsWhileWritten = true;
  WriteDocument(s.medium / "PLAN/NOTE.TXT", "a note");
  struct Case {
    const char* label;
    std::function<void()> show;
    const char* page;
  };
  const std::vector<Case> cases = {
      {"the medium's management file", [&] { s.viewer->FirstActivate(); }, "INDEX_C.html"},
      {"a management file of a list", [&] { s.screen.SelectNameNode(s.Node("施工計画書管理ファイル")); }, "PLAN.html"},
  };
  for (const Case& c : cases) {
    const std::size_t drawn = s.screen.drawn.size();
    c.show();
    ASSERT_EQ(s.screen.drawn.size(), drawn + 1) << c.label;
    EXPECT_EQ(s.screen.drawn.back().filename(), c.page) << c.label;
    EXPECT_EQ(s.screen.drawing, ReadBytes(s.screen.drawn.back())) << c.label;
  }
  EXPECT_TRUE(s.screen.pages.empty());
  EXPECT_TRUE(s.screen.failed.empty());
  // Its links open as from a page shown once written.
  s.viewer->LinkActivated(s.medium / "PLAN/ORG/PLA01_01.PDF");
  EXPECT_EQ(s.screen.opened, std::vector<fs::path>{s.medium / "PLAN/ORG/PLA01_01.PDF"});

  s.viewer->SwitchDisplay(true);
  const std::size_t drawn = s.screen.drawn.size();
  s.viewer->ExplorerNodeActivated(s.ExplorerNodeAt({"PLAN", "NOTE.TXT"}));
  EXPECT_EQ(s.screen.drawn.size(), drawn);
  ASSERT_FALSE(s.screen.pages.empty());
  EXPECT_EQ(s.screen.pages.back().filename(), "NOTE.html");
}

// A sheet that stops after some rows were written: the screen drawing the page as it was
// written is told it failed, and the viewer says and keeps what it does for a screen that
// waits for the whole page: the same message, no page shown, made again when chosen again.
TEST(ViewerTest, APageThatFailsMidwayIsNotShown) {
  ScratchDir program;
  CopyProgramFolder(QUILLMAR_DIR, program.path());
  WriteBytes(program / "xsl/C/plan.xsl",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""
             " xmlns:quillmar=\"urn:varnel:quillmar\" extension-element-prefixes=\"quillmar\">"
             "<xsl:output method=\"html\" encoding=\"UTF-8\" indent=\"no\"/>"
             "<xsl:template match=\"/\"><html><body><table><xsl:for-each select=\"//オリジナルファイル情報\">"
             "<quillmar:entry-row><tr><td><xsl:value-of select=\".\"/></td></tr></quillmar:entry-row></xsl:for-each>"
             "</table><xsl:message terminate=\"yes\">止まるシート</xsl:message></body></html></xsl:template>"
             "</xsl:stylesheet>\n");
  std::vector<std::string> told[2];
  for (const bool drawsWhileWritten : {false, true}) {
    SCOPED_TRACE(drawsWhileWritten ? "drawn as written" : "drawn once written");
    Session s(program.path());
    std::string entries;
    for (int i = 0; i < 300; ++i) {
      entries += "<オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_" + std::to_string(i) +
                 ".PDF</施工計画書オリジナルファイル名></オリジナルファイル情報>";
    }
    WriteManagedXml(s.medium / "PLAN/PLAN.XML", "<plandata DTD_version=\"05\"><施工計画書情報>" + entries +
                                                    "</施工計画書情報></plandata>");
    s.screen.drawsWhileWritten = drawsWhileWritten;
    fs::remove(platform::UserTempSubFolder("Quillmar") / "PLAN.html");
    s.viewer->FirstActivate();
    const std::size_t pages = s.screen.pages.size(), drawn = s.screen.drawn.size();
    BoxLog boxes;
    const NameNode* plan = s.Node("施工計画書管理ファイル");
    s.screen.SelectNameNode(plan);
    s.viewer->NameNodeActivated(plan);
    told[drawsWhileWritten] = boxes.texts;
    EXPECT_EQ(s.screen.pages.size(), pages);
    EXPECT_EQ(s.screen.drawn.size(), drawn);
    EXPECT_FALSE(fs::exists(platform::UserTempSubFolder("Quillmar") / "PLAN.html"));
    if (drawsWhileWritten) {
      EXPECT_EQ(s.screen.failed, (std::vector<fs::path>(2, platform::UserTempSubFolder("Quillmar") / "PLAN.html")));
      // Rows were handed over before the sheet stopped.
      EXPECT_NE(s.screen.drawing.find("PLA01_64.PDF"), std::string::npos);
      EXPECT_EQ(s.screen.drawing.find("</html>"), std::string::npos);
    }
  }
  ASSERT_EQ(told[1].size(), 2u);
  EXPECT_NE(told[1][0].find("止まるシート"), std::string::npos) << told[1][0];
  EXPECT_EQ(told[0], told[1]);
}

// A page whose making told something (a management file of no known version) tells it at
// every showing: such a page is never taken for the one shown already.
TEST(ViewerTest, AnUnknownVersionIsToldAtEveryShowing) {
  Session s;
  WriteManagedXml(s.medium / "PLAN/PLAN.XML", "<plandata><施工計画書情報/></plandata>");
  s.viewer->FirstActivate();
  BoxLog boxes;
  const NameNode* plan = s.Node("施工計画書管理ファイル");
  s.screen.SelectNameNode(plan);
  s.viewer->NameNodeActivated(plan);
  EXPECT_EQ(std::count(boxes.texts.begin(), boxes.texts.end(), std::string(kUnknownDtdVersion)), 2) << boxes.texts.size();
}

TEST(ViewerTest, ChoiceListsRebuildAndSelect) {
  Session s;
  s.viewer->FirstActivate();
  const auto& items = s.screen.xmlChoices;
  const int plan = static_cast<int>(std::find(items.begin(), items.end(), "施工計画書管理ファイル［PLAN.XML］") - items.begin());
  ASSERT_LT(plan, static_cast<int>(items.size()));
  s.viewer->XmlChosen(plan);
  EXPECT_EQ(s.screen.selectedName, s.Node("施工計画書管理ファイル"));
  EXPECT_EQ(s.screen.xmlChoice, plan);
  EXPECT_EQ(s.screen.pages.back().filename(), "PLAN.html");

  BoxLog boxes;
  const int meet = static_cast<int>(std::find(items.begin(), items.end(), "打合せ簿管理ファイル［MEET.XML］") - items.begin());
  ASSERT_LT(meet, static_cast<int>(items.size()));
  s.viewer->XmlChosen(meet);  // not on the medium; medium 1 gets the short text
  const auto& folders = s.screen.folderChoices;
  const int meetFolder = static_cast<int>(std::find(folders.begin(), folders.end(), "打合せ簿［MEET］") - folders.begin());
  ASSERT_LT(meetFolder, static_cast<int>(folders.size()));
  s.viewer->FolderChosen(meetFolder);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kNoManagementFile, kNoManagedFolder}));

  // A folder on the medium shows its branches only, in both trees.
  const int planFolder = static_cast<int>(std::find(folders.begin(), folders.end(), "施工計画書［PLAN］") - folders.begin());
  s.viewer->FolderChosen(planFolder);
  EXPECT_EQ(s.viewer->Names().First()->text, "施工計画書フォルダ");
  EXPECT_EQ(s.viewer->Explorer()->Root()->text, "PLAN");
  EXPECT_EQ(s.screen.selectedExplorer->text, "PLAN.XML");
}

TEST(ViewerTest, SwitchCarriesTheSelectionOver) {
  Session s;
  s.viewer->FirstActivate();
  s.screen.SelectNameNode(s.Node("施工計画書管理ファイル"));
  s.viewer->SwitchDisplay(true);
  EXPECT_TRUE(s.screen.explorerShown);
  EXPECT_EQ(s.viewer->SwitchCaption(), kNameTreeCaption);
  ASSERT_NE(s.screen.selectedExplorer, nullptr);
  EXPECT_EQ(s.screen.selectedExplorer->path, s.medium / "PLAN/PLAN.XML");

  s.screen.SelectExplorerNode(s.screen.selectedExplorer->parent);  // the PLAN folder
  s.viewer->SwitchDisplay(true);
  EXPECT_FALSE(s.screen.explorerShown);
  EXPECT_EQ(s.screen.selectedName, s.Node("施工計画書フォルダ"));
}

TEST(ViewerTest, MediumChoiceChecksTheManagementFile) {
  Session s;
  FakeScreen screen;
  Viewer viewer(screen, QUILLMAR_DIR, "", "C");
  screen.viewer = &viewer;
  BoxLog boxes;
  viewer.FirstActivate();
  EXPECT_TRUE(screen.dialogShown);  // no medium known: the choice first

  EXPECT_FALSE(viewer.AcceptIndexFile(Text(s.medium / "PLAN/PLAN.XML")));
  // A network path is refused only once its management file was found.
  EXPECT_FALSE(viewer.AcceptIndexFile("/" + Text(s.medium / "INDEX_C.XML")));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "このファイルは、土木編の管理ファイルではありません。\n\r正しい管理ファイルを選択してください。",
                               kNetworkMedium}));
  EXPECT_TRUE(viewer.State().strRootPath.empty());
  EXPECT_TRUE(viewer.AcceptIndexFile(Text(s.medium / "INDEX_C.XML")));
  EXPECT_EQ(viewer.State().strRootPath, Text(s.medium.path()));
  EXPECT_EQ(screen.selectedName->text, "工事管理ファイル");

  EXPECT_FALSE(viewer.AcceptDriveRoot(Text(s.medium / "PLAN") + "/"));
  EXPECT_EQ(boxes.Texts().back(),
            "INDEX_C.XML or INDEX_D.XMLがありません。\n\r正しい電子成果品の媒体がドライブに挿入されているか、確認してください。");
  EXPECT_EQ(viewer.State().strRootPath, Text(s.medium.path()));  // a failed choice changes nothing
}

}  // namespace
}  // namespace varnel::viewer
