// Management XMLs as pages: the style-sheet choice, the `path` attributes of the four rule
// families, and the page made in the work folder.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <utility>

#include "medium_fixture.h"
#include "platform/splitters.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/path_rules.h"
#include "viewer/viewer_tables.h"
#include "viewer/xml_display.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {
namespace {

using namespace testing;

// Parses a literal into a document. xmlReadMemory gives null for text that is not well-formed, so
// the result can be empty and must be tested before its root is used. Blank text nodes are
// dropped, and the UTF-8 argument decides the encoding whatever the text declares.
platform::XmlDocument ParseText(const std::string& xml) {
  platform::InitXml();
  return platform::XmlDocument(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NOBLANKS));
}

// "element=path below the medium" for every element that got a path.
void CollectPaths(xmlNodePtr node, const fs::path& root, std::vector<std::string>* out) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    // xmlGetProp gives a copy that belongs to the caller, hence the xmlFree below, or null where
    // the element has no such attribute. An attribute that is there but empty still counts and is
    // listed.
    if (xmlChar* path = xmlGetProp(node, reinterpret_cast<const xmlChar*>("path"))) {
      const fs::path p(reinterpret_cast<const char*>(path));
      // The relation is worked out on the path text alone, without a look at the disk, and written
      // with forward slashes. One expectation therefore fits both kinds of separator: a path to
      // BORING/DATA/BED0001.XML below the root is listed as exactly that.
      out->push_back(NameOf(node) + "=" + p.lexically_relative(root).generic_string());
      xmlFree(path);
    }
    CollectPaths(node->children, root, out);
  }
}

// The version is read from spellings of the attribute that differ in letter case, and an empty one
// gives way to the next: here "" in DTD_version yields to "05" in DTD_Version. An attribute called
// just version does not count.
TEST(DisplayTest, DtdVersionAndStyleSheet) {
  // The parsed document is a temporary that lives until the end of the whole statement, so the
  // root node is still valid while GetDtdVersion reads it. Keeping the node in a variable for a
  // later statement would leave it dangling.
  EXPECT_EQ(GetDtdVersion(xmlDocGetRootElement(ParseText("<a DTD_version=\"\" DTD_Version=\"05\"/>").get())), "05");
  EXPECT_EQ(GetDtdVersion(xmlDocGetRootElement(ParseText("<a dtd_version=\"03\"/>").get())), "03");
  EXPECT_EQ(GetDtdVersion(xmlDocGetRootElement(ParseText("<a version=\"03\"/>").get())), "");

  // Both rows have the same file name and version and differ only in kind and sheet. A choice that
  // ignored the first field would give the same sheet for C and D, and one of the two checks below
  // would fail.
  const std::vector<std::string> rows = {"C,PLAN.XML,施工計画書,plan.xsl,PLAN04.DTD,04,\\PLAN",
                                         "D,PLAN.XML,施工計画書,other.xsl,PLAN04.DTD,04,\\PLAN"};
  EXPECT_EQ(FindStyleSheet(rows, "C", "PLAN.XML", "04").sheet, "plan.xsl");
  EXPECT_EQ(FindStyleSheet(rows, "D", "PLAN.XML", "04").sheet, "other.xsl");
  // An empty servedVersion is how a caller learns that no row fits. The file is listed here, but
  // with 04 only, so a matching name is not enough.
  EXPECT_EQ(FindStyleSheet(rows, "C", "PLAN.XML", "05").servedVersion, "");  // not listed
  // Neither row names PHOTO.XML, and still a sheet comes back: for this file and version the
  // answer does not depend on the table.
  const StyleSheetChoice photo = FindStyleSheet(rows, "C", "PHOTO.XML", "03");  // whatever the table says
  EXPECT_EQ(photo.sheet, "photo3.xsl");
  EXPECT_EQ(photo.servedVersion, "03");
}

// Runs AddPathAttributes over one small document per layout. The files really stand on a medium,
// because an element gets its path only where the file is found; the outcome is then read back
// from the tree by CollectPaths.
TEST(DisplayTest, PathAttributesFindEachKindOfDocument) {
  // `files` may hold more than `paths` expects. The extra files are decoys standing where a wrong
  // rule would look, so a mistake shows up as one entry too many or as another path. `paths`
  // follows document order, as CollectPaths gives it.
  struct Case {
    const char* label;
    std::string name;
    std::string version;
    std::string folder;  // of the XML, below the medium root
    std::string xml;
    std::vector<std::string> files;  // on the medium
    std::vector<std::string> paths;  // expected
  };
  // Two decoys to keep: REPORT/本文.PDF exists but is named only by the Japanese-name element, which
  // must stay without a path, and PHOTO/P0000001.JPG lies beside the XML while the photo folder is
  // PHOTO/PIC, so the path must lead to PHOTO/PIC/P0000001.JPG. The CDATA case has PLA01 and
  // _01.PDF as decoys, so reading one text node alone would find a file, but the wrong one. The
  // TESTPIC case finds an upper-case folder through the lower-case prefix testpic.
  const std::vector<Case> cases = {
      {"boring data in DATA, LOG, DRA", "BORING.XML", "2.00", "BORING",
       "<BORING><ボーリング情報><ボーリング交換用データ><ボーリング交換用データファイル名>BED0001.XML</ボーリング交換用データファイル名>"
       "</ボーリング交換用データ><電子柱状図><電子柱状図ファイル名>BRG0001.PDF</電子柱状図ファイル名></電子柱状図><電子簡略柱状図>"
       "<電子簡略柱状図ファイル名>BRG0001.P21</電子簡略柱状図ファイル名></電子簡略柱状図></ボーリング情報></BORING>",
       {"BORING/DATA/BED0001.XML", "BORING/LOG/BRG0001.PDF", "BORING/DRA/BRG0001.P21"},
       {"ボーリング交換用データファイル名=BORING/DATA/BED0001.XML", "電子柱状図ファイル名=BORING/LOG/BRG0001.PDF",
        "電子簡略柱状図ファイル名=BORING/DRA/BRG0001.P21"}},
      {"ground tests: DATA two levels up, testpic", "GRNDTST.XML", "3.00", "BORING/TEST",
       "<GRNDTST><試験情報><フォルダ名>TEST001</フォルダ名><各種試験情報><ボーリング交換用データファイル名>BED0001.XML"
       "</ボーリング交換用データファイル名><試料供試体写真情報><デジタル試料供試体写真ファイル名>P001.JPG</デジタル試料供試体写真ファイル名>"
       "</試料供試体写真情報></各種試験情報></試験情報></GRNDTST>",
       {"BORING/DATA/BED0001.XML", "BORING/TEST/TEST001/TESTPIC/P001.JPG"},
       {"ボーリング交換用データファイル名=BORING/DATA/BED0001.XML",
        "デジタル試料供試体写真ファイル名=BORING/TEST/TEST001/TESTPIC/P001.JPG"}},
      {"ground-test lists in TEST, sheets in the site's folder", "GRNDTST.XML", "3.00", "BORING/TEST",
       "<GROUNDTEST><地点情報><地点名>地点1</地点名><フォルダ名>BRG0001</フォルダ名><土質試験結果一覧表情報>"
       "<電子土質試験結果一覧表ファイル名>STB0001.PDF</電子土質試験結果一覧表ファイル名>"
       "<土質試験結果一覧表データファイル名>STB0001.XML</土質試験結果一覧表データファイル名></土質試験結果一覧表情報>"
       "<各種試験情報><電子データシートファイル名>TS001001.PDF</電子データシートファイル名></各種試験情報></地点情報></GROUNDTEST>",
       {"BORING/TEST/STB0001.PDF", "BORING/TEST/STB0001.XML", "BORING/TEST/BRG0001/TS001001.PDF"},
       {"電子土質試験結果一覧表ファイル名=BORING/TEST/STB0001.PDF", "土質試験結果一覧表データファイル名=BORING/TEST/STB0001.XML",
        "電子データシートファイル名=BORING/TEST/BRG0001/TS001001.PDF"}},
      {"reports, originals in ORG, a missing one without path", "REPORT.XML", "04", "REPORT",
       "<reportdata><報告書ファイル情報><報告書ファイル名>REPORT01.PDF</報告書ファイル名><報告書ファイル日本語名>本文.PDF"
       "</報告書ファイル日本語名><報告書オリジナルファイル情報><報告書オリジナルファイル名>REP01_01.DOCX</報告書オリジナルファイル名>"
       "</報告書オリジナルファイル情報></報告書ファイル情報><報告書ファイル情報><報告書ファイル名>REPORT02.PDF</報告書ファイル名>"
       "</報告書ファイル情報></reportdata>",
       {"REPORT/REPORT01.PDF", "REPORT/ORG/REP01_01.DOCX", "REPORT/本文.PDF"},
       {"報告書ファイル名=REPORT/REPORT01.PDF", "報告書オリジナルファイル名=REPORT/ORG/REP01_01.DOCX"}},
      {"plan originals in ORG", "PLAN.XML", "04", "PLAN",
       "<plandata><施工計画書情報><オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_01.PDF</施工計画書オリジナルファイル名>"
       "</オリジナルファイル情報></施工計画書情報></plandata>",
       {"PLAN/ORG/PLA01_01.PDF"}, {"施工計画書オリジナルファイル名=PLAN/ORG/PLA01_01.PDF"}},
      {"photos after the last slash of their folder", "PHOTO.XML", "05", "PHOTO",
       "<photodata><基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名><参考図フォルダ名>PHOTO/DRA</参考図フォルダ名></基礎情報>"
       "<写真情報><写真ファイル情報><写真ファイル名>P0000001.JPG</写真ファイル名><写真ファイル日本語名>P0000001.JPG</写真ファイル日本語名>"
       "</写真ファイル情報><付加情報><参考図ファイル名>D0000001.JPG</参考図ファイル名></付加情報></写真情報></photodata>",
       {"PHOTO/PIC/P0000001.JPG", "PHOTO/DRA/D0000001.JPG", "PHOTO/P0000001.JPG"},
       {"写真ファイル名=PHOTO/PIC/P0000001.JPG", "参考図ファイル名=PHOTO/DRA/D0000001.JPG"}},
      {"a photo folder without a slash is the XML's own", "PHOTO.XML", "05", "PHOTO",
       "<photodata><基礎情報><写真フォルダ名>PIC</写真フォルダ名></基礎情報><写真情報><写真ファイル情報>"
       "<写真ファイル名>P0000001.JPG</写真ファイル名></写真ファイル情報></写真情報></photodata>",
       {"PHOTO/P0000001.JPG"}, {"写真ファイル名=PHOTO/P0000001.JPG"}},
      {"drawings 04 in their storage sub-folder", "DRAWING.XML", "04", "DRAWING",
       "<drawingdata><図面情報><図面ファイル名>D0PL001Z.P21</図面ファイル名><SAFファイル名>D0PL001Z.SAF</SAFファイル名>"
       "<格納サブフォルダ>ROAD01</格納サブフォルダ></図面情報><図面情報><図面ファイル名>D0PL002Z.P21</図面ファイル名></図面情報></drawingdata>",
       {"DRAWING/ROAD01/D0PL001Z.P21", "DRAWING/ROAD01/D0PL001Z.SAF", "DRAWING/D0PL002Z.P21"},
       {"図面ファイル名=DRAWING/ROAD01/D0PL001Z.P21", "SAFファイル名=DRAWING/ROAD01/D0PL001Z.SAF",
        "図面ファイル名=DRAWING/D0PL002Z.P21"}},
      {"drawings of another version: the storage folder completes the path later", "DRAWINGS.XML", "03", "DRAWINGS",
       "<drawingdata><図面情報><図面ファイル名>D0PL001Z.P21</図面ファイル名><格納サブフォルダ>ROAD01</格納サブフォルダ></図面情報></drawingdata>",
       {"DRAWINGS/ROAD01/D0PL001Z.P21"}, {"図面ファイル名=DRAWINGS/ROAD01/D0PL001Z.P21"}},
      {"a name of text and CDATA is one name", "PLAN.XML", "04", "PLAN",
       "<plandata><施工計画書情報><オリジナルファイル情報><施工計画書オリジナルファイル名><![CDATA[PLA01]]>_01<!-- c -->.PDF"
       "</施工計画書オリジナルファイル名></オリジナルファイル情報></施工計画書情報></plandata>",
       {"PLAN/ORG/PLA01_01.PDF", "PLAN/ORG/PLA01", "PLAN/ORG/_01.PDF"}, {"施工計画書オリジナルファイル名=PLAN/ORG/PLA01_01.PDF"}},
      {"survey results below their class folders", "SURV_KTN.XML", "1.00", "SURVEY/KITEN",
       "<survey><測量成果情報><測量成果区分フォルダ名>DATA</測量成果区分フォルダ名><測量細区分フォルダ名>SUB</測量細区分フォルダ名>"
       "<成果ファイル情報><測量成果ファイル名>A.SIM</測量成果ファイル名></成果ファイル情報></測量成果情報></survey>",
       {"SURVEY/KITEN/DATA/SUB/A.SIM"}, {"測量成果ファイル名=SURVEY/KITEN/DATA/SUB/A.SIM"}},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that a file written for one layout cannot satisfy the lookup of
    // another; several cases share names such as P0000001.JPG.
    ScratchDir medium;
    for (const std::string& f : c.files) WriteDocument(medium / f);
    platform::XmlDocument doc = ParseText(c.xml);
    // An ASSERT here, since the calls below work on the root of the document. It ends the whole
    // test, whereas the EXPECTs further down let the remaining cases run and name the failing one
    // by its label.
    ASSERT_TRUE(doc) << c.label;
    const MediumFiles files(Text(medium.path()));
    // The rule family comes from name and version, as it would for a real file, so the case also
    // covers that choice. The attributes are set in the tree itself, and the return value holds
    // the links found on the way.
    const PagePaths found = AddPathAttributes(xmlDocGetRootElement(doc.get()), PathRulesFor(c.name, c.version), c.name,
                                              JoinPath(Text(medium.path()), c.folder), files);
    std::vector<std::string> paths;
    CollectPaths(xmlDocGetRootElement(doc.get()), medium.path(), &paths);
    EXPECT_EQ(paths, c.paths) << c.label;
    // The tree and the link list must agree in number: an element with a path but no link, or a
    // link counted twice, is caught here even when the paths themselves are right.
    EXPECT_EQ(found.links.Count(), c.paths.size()) << c.label;
  }
}

// The prefix belongs to the pair of management file and element, not to the element alone: the
// same boring-data element gives DATA in BORING.XML and a way two folders up in GRNDTST.XML.
TEST(DisplayTest, PrefixesOfTheGeneralRules) {
  EXPECT_EQ(FilePrefix("BORING.XML", "ボーリング交換用データファイル名"), "DATA");
  // Counted from a test's own folder: BORING/TEST/TEST001 followed by ..\..\DATA is BORING/DATA,
  // the place the ground-test case above expects. NativeSeparators makes the expectation fit the
  // platform's separator.
  EXPECT_EQ(FilePrefix("GRNDTST.XML", "ボーリング交換用データファイル名"), NativeSeparators("..\\..\\DATA"));
  EXPECT_EQ(FilePrefix("GRNDTST.XML", "デジタル試料供試体写真ファイル名"), "testpic");
  EXPECT_EQ(FilePrefix("MEET.XML", "図面ファイル名"), "ORG");
  // An empty prefix means the file lies beside the XML, as REPORT/REPORT01.PDF does in the cases
  // above.
  EXPECT_EQ(FilePrefix("REPORT.XML", "報告書ファイル名"), "");
  EXPECT_EQ(PathRulesFor("SURV_DOC.XML", "04"), PathRules::Survey);
  EXPECT_EQ(PathRulesFor("PHOTO.XML", "04"), PathRules::Photo);
  // For drawings the version takes part in the choice: 04 has rules of its own, while the same
  // file name in 05 falls to the general ones.
  EXPECT_EQ(PathRulesFor("DRAWINGF.XML", "04"), PathRules::Drawing);
  EXPECT_EQ(PathRulesFor("DRAWINGF.XML", "05"), PathRules::General);
}

// The rows of the viewer's table of management files for a kind of set.
std::vector<std::string> ListRows(const std::string& kind) {
  std::vector<std::string> rows;
  const auto lines = platform::ReadTextLines(fs::path(QUILLMAR_DIR) / "ManageXMLList.csv");
  for (const std::string& line : lines.value()) {
    if (TableFields(line).front() == kind) rows.push_back(line);
  }
  return rows;
}

// Pages made with the style sheets shipped beside the viewer (or those of another program folder).
struct Display {
  ScratchDir medium;
  ScratchDir work;
  std::string Root() const { return Text(medium.path()); }
  // `rel` is the XML below the medium and `folder` the set's folder, empty for a file at the root.
  // An empty `rows` stands for the shipped table, so a test that wants a table of its own has to
  // pass at least one row.
  DisplayPage Show(const std::string& rel, const std::string& folder, const std::string& kind = "C",
                   const fs::path& program = QUILLMAR_DIR, const std::vector<std::string>& rows = {}) {
    platform::XmlParseResult parsed = LoadManagementXml(medium / rel);
    // ASSERT works only in functions returning void, so a failed load is recorded here and the
    // conversion still goes on.
    EXPECT_TRUE(parsed.ok()) << parsed.errorText;
    // The document is moved in, not lent. Only a document handed over like this may be consumed
    // while the page is drawn, which is what the tests on freed entries depend on;
    // PhotoPageKeptWhole lends its document instead.
    return ConvertForDisplay(std::move(parsed.document), JoinPath(Root(), rel),
                             {program, kind, rows.empty() ? ListRows(kind) : rows, JoinPath(Root(), folder), Root(),
                              work.path()});
  }
};

TEST(DisplayTest, ManagementFileBecomesAPageOfItsValues) {
  Display d;
  // A value that mentions a style sheet and a DTD stays part of the page.
  WriteManagedXml(d.medium / "INDEX_C.XML",
                  "<constdata DTD_version=\"04\"><基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数></基礎情報>"
                  "<工事件名等><工事名称>千代田地区護岸工事</工事名称><工事内容>A.XSL と B.DTD を参照</工事内容></工事件名等></constdata>");
  // Stands before Show, so that a message told during the conversion is in the log checked below.
  // A listed version must pass without one.
  BoxLog boxes;
  const DisplayPage page = d.Show("INDEX_C.XML", "");
  EXPECT_TRUE(boxes.boxes.empty());
  // The page takes the XML's base name with the extension html and lands in the work folder, so
  // nothing is written to the medium.
  EXPECT_EQ(page.page, d.work / "INDEX_C.html");
  const std::string html = ReadBytes(page.page);
  EXPECT_NE(html.find("千代田地区護岸工事"), std::string::npos);
  EXPECT_NE(html.find("A.XSL と B.DTD を参照"), std::string::npos);
  EXPECT_NE(html.find("href=\"style.css\""), std::string::npos);
  // The page refers to style.css by a bare relative name, so the file has to be put beside it in
  // the work folder; without it the reference would lead nowhere.
  EXPECT_TRUE(fs::is_regular_file(d.work / "style.css"));
}

// Follows one document name from the XML to the page: it is looked up below ORG, found whatever
// its letter case, entered in the link list and written as an href.
TEST(DisplayTest, DocumentsOfThePageAreLinks) {
  Display d;
  WriteManagedXml(d.medium / "PLAN/PLAN.XML",
                  "<plandata DTD_version=\"05\"><施工計画書情報><シリアル番号>1</シリアル番号><施工計画書名称>計画書</施工計画書名称>"
                  "<オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_01.PDF</施工計画書オリジナルファイル名></オリジナルファイル情報>"
                  "<予備>メモ</予備></施工計画書情報></plandata>");
  WriteDocument(d.medium / "PLAN/ORG/pla01_01.pdf");  // the medium's own letter case
  const DisplayPage page = d.Show("PLAN/PLAN.XML", "PLAN");
  const fs::path pdf = d.medium / "PLAN/ORG/pla01_01.pdf";
  // The XML says PLA01_01.PDF, the disk pla01_01.pdf. The link must carry the spelling on the
  // disk, since the other one would not open where file names are case-sensitive. Comparing the
  // whole list also shows that no other item became a link.
  EXPECT_EQ(page.links.Texts(), std::vector<std::string>{Text(pdf)});
  const std::string html = ReadBytes(page.page);
  EXPECT_NE(html.find("href=\"" + Text(pdf) + "\""), std::string::npos);
  EXPECT_NE(html.find("メモ"), std::string::npos);  // an item without a column of its own
}

// Both ways to end up without a style sheet: a file with no version is told to the user in a box,
// a version missing from the table is not. In both cases the user still gets a page.
TEST(DisplayTest, UnknownOrUnlistedVersionShowsTheFileItself) {
  struct Case {
    const char* label;
    const char* attribute;
    std::vector<std::string> boxes;
  };
  for (const Case& c : {Case{"no version", "", {kUnknownDtdVersion}}, Case{"not listed", " DTD_version=\"99\"", {}}}) {
    Display d;
    WriteManagedXml(d.medium / "INDEX_C.XML", std::string("<constdata") + c.attribute + "><工事件名等><工事名称>護岸</工事名称></工事件名等></constdata>");
    BoxLog boxes;
    const DisplayPage page = d.Show("INDEX_C.XML", "");
    EXPECT_EQ(boxes.Texts(), c.boxes) << c.label;
    const std::string html = ReadBytes(page.page);
    // The tags themselves are looked for, escaped as text. A transformed page would hold 護岸 as
    // well but not its element names, so this tells the plain view from a drawn one.
    EXPECT_NE(html.find("&lt;工事名称&gt;護岸&lt;/工事名称&gt;"), std::string::npos) << c.label;
  }
}

// The page replaces whatever stood at its name in the work folder: a link there is replaced,
// never written through to the file it leads to; a folder there is told, and left alone.
TEST(DisplayTest, APageIsWrittenWholeInTheWorkFolderOnly) {
  struct Case {
    const char* label;
    const char* attribute;  // the transformed page, or the file shown as its text
    bool folderAtPage;
  };
  for (const Case& c : {Case{"transformed", " DTD_version=\"04\"", false}, Case{"as its text", " DTD_version=\"99\"", false},
                        Case{"transformed onto a folder", " DTD_version=\"04\"", true}}) {
    Display d;
    ScratchDir outside;
    WriteManagedXml(d.medium / "INDEX_C.XML", std::string("<constdata") + c.attribute + "><工事件名等><工事名称>護岸</工事名称></工事件名等></constdata>");
    WriteBytes(outside / "kept.html", "kept");
    // A folder at the page's name cannot be replaced by a file. Show must throw, and the folder
    // must still be there and empty, which also rules out a half-made page left inside it. The
    // loop then goes on, as there is no page to look at.
    if (c.folderAtPage) {
      fs::create_directory(d.work / "INDEX_C.html");
      EXPECT_THROW(d.Show("INDEX_C.XML", ""), std::runtime_error) << c.label;
      EXPECT_TRUE(fs::is_directory(d.work / "INDEX_C.html")) << c.label;
      // The distance from a directory iterator to the default-constructed end iterator is the
      // number of entries in the folder.
      EXPECT_EQ(std::distance(fs::directory_iterator(d.work / "INDEX_C.html"), fs::directory_iterator()), 0) << c.label;
      continue;
    }
    // The link leads to a file that exists, so a plain open for writing at the page's name would
    // succeed and overwrite `kept`. The checks below need all three facts: the target is
    // untouched, the link is gone, and the new page is complete.
    fs::create_symlink(outside / "kept.html", d.work / "INDEX_C.html");
    const DisplayPage page = d.Show("INDEX_C.XML", "");
    EXPECT_EQ(ReadBytes(outside / "kept.html"), "kept") << c.label;
    EXPECT_FALSE(fs::is_symlink(page.page)) << c.label;
    EXPECT_NE(ReadBytes(page.page).find("護岸"), std::string::npos) << c.label;
  }
}

// The table is not asked for this pair, as DtdVersionAndStyleSheet shows, so the text naming
// version 03 is the evidence that the fixed sheet was used. The photo is not on the medium; its
// name must appear all the same.
TEST(DisplayTest, PhotoOfVersion03UsesItsOwnSheet) {
  Display d;
  WriteManagedXml(d.medium / "PHOTO/PHOTO.XML",
                  "<photodata DTD_version=\"03\"><写真情報><写真ファイル情報><写真ファイル名>P0000001.JPG</写真ファイル名></写真ファイル情報>"
                  "</写真情報></photodata>");
  const std::string html = ReadBytes(d.Show("PHOTO/PHOTO.XML", "PHOTO").page);
  EXPECT_NE(html.find("DTDバージョン03"), std::string::npos);
  EXPECT_NE(html.find("P0000001.JPG"), std::string::npos);
}

// The photo sheet frees each photo of a document handed over once its row is drawn; the page
// is the one of the document kept whole, every column, link and further item included.
// The photo page of the medium's PHOTO.XML made from a document kept whole, none of its
// entries freed as their rows are drawn.
std::string PhotoPageKeptWhole(Display& d) {
  platform::XmlParseResult kept = LoadManagementXml(d.medium / "PHOTO/PHOTO.XML");
  EXPECT_TRUE(kept.ok()) << kept.errorText;
  if (!kept.ok()) return {};
  // Sets the attributes for the whole tree before the transformation starts. The returned links
  // are dropped because only the attributes reach the page.
  AddPathAttributes(xmlDocGetRootElement(kept.document.get()), PathRules::Photo, "PHOTO.XML", JoinPath(d.Root(), "PHOTO"),
                    MediumFiles(d.Root()));
  const StyleSheetChoice style = FindStyleSheet(ListRows("C"), "C", "PHOTO.XML", "05");
  // Lends the document through a plain pointer, so it stays in the hands of `kept` and its entries
  // survive the rows. File name and caption go in as well, so that the page can match the one from
  // Show to the byte.
  return TransformToHtml(kept.document.get(), fs::path(QUILLMAR_DIR) / "xsl" / "C" / style.sheet,
                         {"PHOTO.XML", style.caption});
}

// The first photo carries nearly every kind of item, with two reference drawings and an extra
// item, the second very few. An element after the last photo shows that the root's remaining
// content is still drawn once the photos are gone.
TEST(DisplayTest, PhotosFreedAsTheyAreDrawnLeaveThePageAsItWas) {
  Display d;
  WriteManagedXml(d.medium / "PHOTO/PHOTO.XML",
                  "<photodata DTD_version=\"05\"><基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名>"
                  "<参考図フォルダ名>PHOTO/DRA</参考図フォルダ名></基礎情報>"
                  "<写真情報><写真ファイル情報><シリアル番号>1</シリアル番号><写真ファイル名>P0000001.JPG</写真ファイル名>"
                  "</写真ファイル情報><撮影工種区分><写真-大分類>工事</写真-大分類><写真タイトル>着工前</写真タイトル></撮影工種区分>"
                  "<付加情報><参考図ファイル名>D0000001.JPG</参考図ファイル名><参考図タイトル>位置図</参考図タイトル></付加情報>"
                  "<付加情報><参考図ファイル名>D0000002.JPG</参考図ファイル名><参考図タイトル>平面図</参考図タイトル></付加情報>"
                  "<撮影情報><撮影箇所>No.1</撮影箇所><撮影年月日>2021-08-20</撮影年月日></撮影情報><代表写真>1</代表写真>"
                  "<予備><メモ>雨天</メモ></予備></写真情報>"
                  "<写真情報><写真ファイル情報><シリアル番号>2</シリアル番号><写真ファイル名>P0000002.JPG</写真ファイル名>"
                  "</写真ファイル情報><提出頻度写真>1</提出頻度写真></写真情報>"
                  "<ソフトメーカ用TAG>v1</ソフトメーカ用TAG></photodata>");
  // D0000002.JPG is left out on purpose, so that the comparison also covers a drawing named in the
  // XML but absent from the medium.
  for (const char* file : {"PHOTO/PIC/P0000001.JPG", "PHOTO/PIC/P0000002.JPG", "PHOTO/DRA/D0000001.JPG"}) {
    WriteDocument(d.medium / file);
  }
  const std::string drawn = ReadBytes(d.Show("PHOTO/PHOTO.XML", "PHOTO").page);

  // Both sides load the XML from the disk for themselves, so what the first conversion freed
  // cannot influence the second. The comparison is byte for byte, white space included.
  EXPECT_EQ(drawn, PhotoPageKeptWhole(d));
  // Equality alone would also hold for two pages that lack the same items, so a few of the values
  // at risk are looked for by name.
  for (const char* shown : {"雨天", "平面図", "P0000002.JPG</a>", "v1"}) EXPECT_NE(drawn.find(shown), std::string::npos) << shown;
}

// An entry's items are freed after its row only where nothing else can reach them: no key of
// the sheet, no ID of the document, no match pattern that numbers the nodes it matched. What
// the sheet reads after the rows tells whether they are still there.
TEST(DisplayTest, EntriesAreFreedOnlyWhereNothingElseReachesThem) {
  struct Case {
    const char* label;
    const char* number;        // the type of the entries' 番号
    const char* sheetTop;      // keys and templates of the sheet
    const char* rowExtra;      // more of the row
    const char* after;         // read after the rows
    const char* told;
  };
  // With two entries whose values are a and b: where nothing else reaches them the count after the
  // rows is 0, so both were freed. With the key, the lookup of b still finds 1 node; with the ID,
  // i2 still gives b; with the pattern 値[1], which needs a node's position among its siblings, the
  // count stays 2.
  const std::vector<Case> cases = {
      {"nothing else", "CDATA", "", "", "count(/*/項目/値)", "0"},
      {"a key", "CDATA", "<xsl:key name=\"value\" match=\"値\" use=\".\"/>", "", "count(key('value', 'b'))", "1"},
      {"an ID", "ID", "", "", "id('i2')/値", "b"},
      {"a numbering pattern", "CDATA", "<xsl:template match=\"値[1]\" mode=\"first\"/>",
       "<xsl:apply-templates select=\"値\" mode=\"first\"/>", "count(/*/項目/値)", "2"},
  };
  for (const Case& c : cases) {
    Display d;
    ScratchDir program;
    // extension-element-prefixes makes quillmar:entry-row an instruction; without it the element
    // would be copied into the page as plain output. rowExtra goes inside the element, so it runs
    // while the entry's items are still there, and `after` stands behind the loop.
    WriteBytes(program / "xsl" / "C" / "entries.xsl",
               std::string("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                           "xmlns:quillmar=\"urn:varnel:quillmar\" extension-element-prefixes=\"quillmar\">"
                           "<xsl:output method=\"html\" encoding=\"UTF-8\"/>") +
                   c.sheetTop +
                   "<xsl:template match=\"/\"><html><body><xsl:for-each select=\"/*/項目\"><quillmar:entry-row>"
                   "<p class=\"row\"><xsl:value-of select=\"値\"/></p>" +
                   c.rowExtra + "</quillmar:entry-row></xsl:for-each><p class=\"after\"><xsl:value-of select=\"" + c.after +
                   "\"/></p></body></html></xsl:template></xsl:stylesheet>");
    // The DTD is written into the document because the type of 番号 is what changes between the
    // cases: id() finds an element only through an attribute declared as ID, so with CDATA the
    // same value i2 would not be an ID.
    WriteBytes(d.medium / "ENTRIES.XML",
               std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE 一覧 [<!ELEMENT 一覧 (項目*)>"
                           "<!ATTLIST 一覧 DTD_version CDATA #IMPLIED><!ELEMENT 項目 (値)><!ATTLIST 項目 番号 ") +
                   c.number + " #IMPLIED><!ELEMENT 値 (#PCDATA)>]><一覧 DTD_version=\"01\"><項目 番号=\"i1\"><値>a</値></項目><項目 番号=\"i2\"><値>b</値></項目></一覧>");
    const std::string page =
        ReadBytes(d.Show("ENTRIES.XML", "", "C", program.path(), {"C,ENTRIES.XML,一覧,entries.xsl,,01"}).page);
    // Checks that a value was drawn before it was freed and that the rows keep the entries' order.
    // The page is added to the message, because the label alone would not show what was drawn
    // instead.
    EXPECT_NE(page.find("<p class=\"row\">a</p>\n<p class=\"row\">b</p>"), std::string::npos) << c.label << "\n" << page;
    EXPECT_NE(page.find(std::string("<p class=\"after\">") + c.told + "</p>"), std::string::npos) << c.label << "\n" << page;
  }
}

// The items of the entries a sheet names as drawn in rows get their paths as each row is
// drawn: read before the rows there are none, in its row an entry's own. Everywhere else, and
// wherever anything besides the row could reach them (a key, the DTD), every path stands
// before the page is drawn, as a sheet reading them outside the rows needs. The declaration of
// the importing sheet stands above that of the one it imports.
TEST(DisplayTest, RowsGiveTheirEntriesPathsAsTheyAreDrawn) {
  struct Case {
    const char* label;
    const char* importedTop;  // declarations and keys of the sheet imported
    const char* ownTop;       // those of the sheet named in the table
    const char* basicAttribute;
    const char* before;       // paths of the entries read before the rows
  };
  // Of two photos, "0" means the paths wait for their rows and "2" that both stood beforehand. The
  // declaration is a list of names split at white space, as the double space tests, and a name
  // must match whole: 写真 does not cover 写真情報. An empty declaration in the importing sheet cancels
  // the imported one.
  const std::vector<Case> cases = {
      {"declared", "<quillmar:rows entries=\"写真情報\"/>", "", "", "0"},
      {"declared among others", "", "<quillmar:rows entries=\"他  写真情報\"/>", "", "0"},
      {"not declared", "", "", "", "2"},
      {"another part declared", "<quillmar:rows entries=\"写真\"/>", "", "", "2"},
      {"undone by the importing sheet", "<quillmar:rows entries=\"写真情報\"/>", "<quillmar:rows entries=\"\"/>", "", "2"},
      {"a key", "<quillmar:rows entries=\"写真情報\"/><xsl:key name=\"photo\" match=\"写真情報\" use=\"@番号\"/>", "",
       "", "2"},
      {"a path the DTD declares", "<quillmar:rows entries=\"写真情報\"/>", "", " path=\"-\"", "2"},
  };
  const std::string sheetHead =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
      "xmlns:quillmar=\"urn:varnel:quillmar\" extension-element-prefixes=\"quillmar\">";
  for (const Case& c : cases) {
    Display d;
    ScratchDir program;
    // A row prints the number of paths in the entries after it, a colon, and its own path. The
    // first number is what reveals whether later entries were already served.
    WriteBytes(program / "xsl" / "C" / "rows.xsl",
               sheetHead + "<xsl:output method=\"html\" encoding=\"UTF-8\"/>" + c.importedTop +
                   "<xsl:template match=\"/\"><html><body><p class=\"before\"><xsl:value-of select=\"count(/*/写真情報//@path)\"/></p>"
                   "<xsl:for-each select=\"/*/写真情報\"><quillmar:entry-row><p class=\"row\"><xsl:value-of "
                   "select=\"count(following-sibling::写真情報//@path)\"/>:<xsl:value-of select=\"写真ファイル情報/写真ファイル名/@path\"/></p>"
                   "</quillmar:entry-row></xsl:for-each></body></html></xsl:template></xsl:stylesheet>");
    // xsl:import has to come before the other children of a stylesheet, so ownTop follows it. The
    // table names photos.xsl, and its declarations take precedence over those of rows.xsl.
    WriteBytes(program / "xsl" / "C" / "photos.xsl",
               sheetHead + "<xsl:import href=\"rows.xsl\"/>" + c.ownTop + "</xsl:stylesheet>");
    // The attribute of the DTD case sits on 基礎情報, outside the entries being counted, so it does
    // not disturb the expected 2.
    WriteManagedXml(d.medium / "PHOTO/PHOTO.XML",
                    std::string("<photodata DTD_version=\"05\"><基礎情報") + c.basicAttribute +
                        "><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報>"
                        "<写真情報 番号=\"1\"><写真ファイル情報><写真ファイル名>P1.JPG</写真ファイル名></写真ファイル情報></写真情報>"
                        "<写真情報 番号=\"2\"><写真ファイル情報><写真ファイル名>P2.JPG</写真ファイル名></写真ファイル情報></写真情報>"
                        "</photodata>");
    WriteDocument(d.medium / "PHOTO/PIC/P1.JPG");
    WriteDocument(d.medium / "PHOTO/PIC/P2.JPG");
    const DisplayPage page =
        d.Show("PHOTO/PHOTO.XML", "PHOTO", "C", program.path(), {"C,PHOTO.XML,写真管理ファイル,photos.xsl,,05"});
    const std::string html = ReadBytes(page.page);
    const std::string p1 = Text(d.medium / "PHOTO/PIC/P1.JPG");
    const std::string p2 = Text(d.medium / "PHOTO/PIC/P2.JPG");
    EXPECT_NE(html.find(std::string("<p class=\"before\">") + c.before + "</p>"), std::string::npos) << c.label << "\n" << html;
    // Each row has its own path; the first sees the next entry's only where it stood before.
    const bool late = std::string(c.before) == "0";
    // With late paths the first row reads "0:" and its own path, as the second entry has none yet;
    // with early ones it reads "1:". The second row starts with 0 either way, because no entry
    // follows it.
    const std::string rows = std::string("<p class=\"row\">") + (late ? "0" : "1") + ":" + p1 + "</p>\n<p class=\"row\">0:" + p2 +
                             "</p>";
    EXPECT_NE(html.find(rows), std::string::npos) << c.label << "\n" << html;
    // The link list must hold both documents in document order, once each, also where the paths
    // were set only during the drawing.
    EXPECT_EQ(page.links.Texts(), (std::vector<std::string>{p1, p2})) << c.label;
  }
}

// Entries in a namespace are none of the entries a sheet names (its names have none): their
// items carry their paths before the page is drawn, as the templates that draw them need.
TEST(DisplayTest, EntriesInANamespaceHaveTheirPathsBeforeThePage) {
  Display d;
  ScratchDir program;
  WriteBytes(program / "xsl" / "C" / "photos.xsl",
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
             "xmlns:quillmar=\"urn:varnel:quillmar\" extension-element-prefixes=\"quillmar\">"
             "<xsl:output method=\"html\" encoding=\"UTF-8\"/><quillmar:rows entries=\"写真情報\"/>"
             "<xsl:template match=\"/\"><html><body><p class=\"paths\"><xsl:value-of select=\"count(//@path)\"/></p>"
             "</body></html></xsl:template></xsl:stylesheet>");
  // The DTD lies beside the XML because the SYSTEM name is resolved from there. Both files are
  // written as CP932 to fit the Shift_JIS declaration, and the xmlns value in the DTD has to equal
  // the one in the XML, since it is #FIXED.
  WriteBytes(d.medium / "PHOTO/PHOTO.DTD",
             platform::Utf8ToCp932("<!ELEMENT photodata ANY>\r\n<!ATTLIST photodata xmlns CDATA #FIXED \"urn:x\" "
                                   "DTD_version CDATA #IMPLIED>\r\n<!ELEMENT 基礎情報 ANY>\r\n<!ELEMENT 写真フォルダ名 ANY>\r\n"
                                   "<!ELEMENT 写真情報 ANY>\r\n<!ELEMENT 写真ファイル情報 ANY>\r\n<!ELEMENT 写真ファイル名 ANY>\r\n"));
  WriteBytes(d.medium / "PHOTO/PHOTO.XML",
             platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE photodata SYSTEM \"PHOTO.DTD\">\r\n"
                                   "<photodata xmlns=\"urn:x\" DTD_version=\"05\"><基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報>"
                                   "<写真情報><写真ファイル情報><写真ファイル名>P1.JPG</写真ファイル名></写真ファイル情報></写真情報>"
                                   "<写真情報><写真ファイル情報><写真ファイル名>P2.JPG</写真ファイル名></写真ファイル情報></写真情報>"
                                   "</photodata>\r\n"));
  WriteDocument(d.medium / "PHOTO/PIC/P1.JPG");
  WriteDocument(d.medium / "PHOTO/PIC/P2.JPG");
  const DisplayPage page =
      d.Show("PHOTO/PHOTO.XML", "PHOTO", "C", program.path(), {"C,PHOTO.XML,写真管理ファイル,photos.xsl,,05"});
  const std::string html = ReadBytes(page.page);
  // One path for each of the two file names. The attribute itself is in no namespace, so @path
  // finds it without a prefix although its elements have one.
  EXPECT_NE(html.find("<p class=\"paths\">2</p>"), std::string::npos) << html;
  EXPECT_EQ(page.links.Texts(), (std::vector<std::string>{Text(d.medium / "PHOTO/PIC/P1.JPG"), Text(d.medium / "PHOTO/PIC/P2.JPG")}));
}

// What a page's list shows: the column widths of its heading, and per block of rows its widths
// and the texts of its rows' cells, joined by "/".
struct DrawnList {
  std::string headWidths;
  std::vector<std::string> blockWidths;
  std::vector<std::vector<std::string>> blocks;
};

// Joins the column styles of one table into a single text that can be compared, a semicolon after
// each, as in "width: 13em;width: 11em;". The XPath is relative to `table`, so columns of other
// tables do not mix in.
std::string Widths(xmlXPathContextPtr xpath, xmlNodePtr table) {
  std::string widths;
  xmlXPathObjectPtr cols = xmlXPathNodeEval(table, BAD_CAST "colgroup/col/@style", xpath);
  // An evaluation can fail and give null, and an empty result may come without a node set, so both
  // are tested before the count is read. The loops in ReadList do the same.
  for (int i = 0; cols && cols->nodesetval && i < cols->nodesetval->nodeNr; ++i) {
    xmlChar* text = xmlNodeGetContent(cols->nodesetval->nodeTab[i]);
    widths += std::string(reinterpret_cast<const char*>(text)) + ";";
    xmlFree(text);
  }
  xmlXPathFreeObject(cols);
  return widths;
}

// Reads the page back with the HTML parser, since it need not be well-formed XML. The nodes belong
// to `page`; everything kept in the result is copied into strings, so nothing points into the tree
// after the return.
DrawnList ReadList(const std::string& html) {
  DrawnList list;
  platform::XmlDocument page(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                            HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
  xmlXPathContextPtr xpath = xmlXPathNewContext(page.get());
  xmlXPathObjectPtr head = xmlXPathEval(BAD_CAST "//table[@class='list head']", xpath);
  // The widths are taken only where there is exactly one heading table. None or several leave the
  // text empty, which then differs from the expected widths in the caller.
  if (head && head->nodesetval && head->nodesetval->nodeNr == 1) list.headWidths = Widths(xpath, head->nodesetval->nodeTab[0]);
  xmlXPathFreeObject(head);
  xmlXPathObjectPtr blocks = xmlXPathEval(BAD_CAST "//div[@class='rows']/table[@class='list rows']", xpath);
  for (int b = 0; blocks && blocks->nodesetval && b < blocks->nodesetval->nodeNr; ++b) {
    xmlNodePtr table = blocks->nodesetval->nodeTab[b];
    list.blockWidths.push_back(Widths(xpath, table));
    std::vector<std::string> rows;
    // Looks for rows at any depth below the table, so it does not matter whether they stand
    // directly in it or within a tbody.
    xmlXPathObjectPtr trs = xmlXPathNodeEval(table, BAD_CAST ".//tr", xpath);
    for (int r = 0; trs && trs->nodesetval && r < trs->nodesetval->nodeNr; ++r) {
      std::string row;
      // Cells are joined as they come, and an empty one after the first still adds its slash: 1,
      // nothing and 値1 give "1//値1". Text nodes between the cells are skipped.
      for (xmlNodePtr td = trs->nodesetval->nodeTab[r]->children; td != nullptr; td = td->next) {
        if (td->type != XML_ELEMENT_NODE) continue;
        xmlChar* text = xmlNodeGetContent(td);
        row += (row.empty() ? "" : "/") + std::string(reinterpret_cast<const char*>(text));
        xmlFree(text);
      }
      rows.push_back(row);
    }
    xmlXPathFreeObject(trs);
    list.blocks.push_back(rows);
  }
  xmlXPathFreeObject(blocks);
  xmlXPathFreeContext(xpath);
  return list;
}

// A list stands in blocks of at most 200 rows, one row per entry in the entries' order, a new
// block also where another part stands between entries; every block has the heading's column
// widths, each a character wider than its heading and at least five, the first thirteen.
TEST(DisplayTest, ListsStandInBlocksOfEveryEntryOnce) {
  ScratchDir program;
  // Copied to the same relative place as in the program folder, because the sheet in xsl/C imports
  // ../common.xsl.
  WriteBytes(program / "xsl" / "common.xsl", ReadBytes(fs::path(QUILLMAR_DIR) / "xsl" / "common.xsl"));
  // The template draws only for the first 項目 and hands over all of them; otherwise the list would
  // appear once per entry. Each heading ends with a bar. Their lengths are 2, 10 and 1 characters,
  // so the widths are 13 for the first column, 10 + 1 = 11 for the second, and 5 for the third,
  // where 1 + 1 = 2 is below the minimum.
  WriteBytes(program / "xsl" / "C" / "entries.xsl",
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
             "<xsl:import href=\"../common.xsl\"/>"
             "<xsl:template match=\"項目\" mode=\"section\"><xsl:if test=\"not(preceding-sibling::項目[1])\">"
             "<xsl:call-template name=\"list\"><xsl:with-param name=\"entries\" select=\"../項目\"/>"
             "<xsl:with-param name=\"columns\" select=\"'番号|とても長い列の見出し|値|'\"/></xsl:call-template></xsl:if></xsl:template>"
             "<xsl:template match=\"項目\" mode=\"list-row\"><tr><td><xsl:value-of select=\"@n\"/></td><td/>"
             "<td><xsl:value-of select=\".\"/></td></tr></xsl:template></xsl:stylesheet>");
  struct Case {
    const char* label;
    int entries;
    std::vector<int> breaks;  // entries after which another part stands
    std::vector<std::size_t> blocks;
  };
  // A break does not restart the count of 200. With 420 entries and breaks after 10 and 250 the
  // blocks are 1–10, 11–200, 201–250, 251–400 and 401–420, hence 10, 190, 50, 150, 20. A break
  // right at 200 adds no empty block.
  const std::vector<Case> cases = {
      {"one entry", 1, {}, {1}},
      {"one block whole", 200, {}, {200}},
      {"one more than a block", 201, {}, {200, 1}},
      {"three blocks", 450, {}, {200, 200, 50}},
      {"a part between", 5, {3}, {3, 2}},
      {"a part between at a block's end", 201, {200}, {200, 1}},
      {"parts between within blocks", 420, {10, 250}, {10, 190, 50, 150, 20}},
  };
  for (const Case& c : cases) {
    std::string xml = "<一覧 DTD_version=\"01\">";
    std::vector<std::string> expected;
    for (int i = 1; i <= c.entries; ++i) {
      xml += "<項目 n=\"" + std::to_string(i) + "\">値" + std::to_string(i) + "</項目>";
      // The second cell of the row is empty, which gives the two slashes in a row that ReadList
      // produces.
      expected.push_back(std::to_string(i) + "//値" + std::to_string(i));
      if (std::find(c.breaks.begin(), c.breaks.end(), i) != c.breaks.end()) xml += "<区切り>-</区切り>";
    }
    platform::XmlDocument doc = ParseText(xml + "</一覧>");
    const DrawnList list = ReadList(TransformToHtml(doc.get(), program / "xsl" / "C" / "entries.xsl"));
    EXPECT_EQ(list.headWidths, "width: 13em;width: 11em;width: 5em;") << c.label;
    std::vector<std::size_t> sizes;
    std::vector<std::string> rows;
    // Flattens the blocks into one list, so a row lost, repeated or moved at a block's edge shows
    // up in the comparison with `expected`, while `sizes` checks the cutting itself.
    for (std::size_t b = 0; b < list.blocks.size(); ++b) {
      sizes.push_back(list.blocks[b].size());
      rows.insert(rows.end(), list.blocks[b].begin(), list.blocks[b].end());
      EXPECT_EQ(list.blockWidths[b], list.headWidths) << c.label << " block " << b;
    }
    EXPECT_EQ(sizes, c.blocks) << c.label;
    EXPECT_EQ(rows, expected) << c.label;
  }
}

// The photo list of a document handed over, freed photo by photo across its blocks, is the
// list of the document kept whole.
TEST(DisplayTest, PhotosOfManyBlocksFreedAsTheyAreDrawnLeaveThePageAsItWas) {
  Display d;
  std::string xml = "<photodata DTD_version=\"05\"><基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報>";
  for (int i = 1; i <= 450; ++i) {
    char file[24];  // room for any number the format prints
    std::snprintf(file, sizeof file, "P%07d.JPG", i);
    xml += "<写真情報><写真ファイル情報><シリアル番号>" + std::to_string(i) + "</シリアル番号><写真ファイル名>" + file +
           "</写真ファイル名></写真ファイル情報><撮影工種区分><写真タイトル>題" + std::to_string(i) +
           "</写真タイトル></撮影工種区分></写真情報>";
    // Only the odd numbers exist on the medium, so linked and unlinked names alternate through the
    // list, and the last two photos, 449 and 450, give one example of each.
    if (i % 2 == 1) WriteDocument(d.medium / "PHOTO/PIC" / file);
  }
  WriteManagedXml(d.medium / "PHOTO/PHOTO.XML", xml + "</photodata>");
  const std::string drawn = ReadBytes(d.Show("PHOTO/PHOTO.XML", "PHOTO").page);

  EXPECT_EQ(drawn, PhotoPageKeptWhole(d));
  const DrawnList list = ReadList(drawn);
  // An ASSERT, because the checks below index the third block and would read past the end of a
  // shorter list.
  ASSERT_EQ(list.blocks.size(), 3u);
  EXPECT_EQ(list.blocks[2].size(), 50u);
  // A photo on the medium is a link, a missing one its name alone.
  EXPECT_NE(drawn.find("P0000449.JPG\">P0000449.JPG</a>"), std::string::npos);
  // The cell's tags close directly around the name, which proves that no link was put in between.
  EXPECT_NE(drawn.find("<td>P0000450.JPG</td>"), std::string::npos);
  EXPECT_NE(list.blocks[2].back().find("P0000450.JPG/"), std::string::npos) << list.blocks[2].back();
  EXPECT_NE(list.blocks[2].back().find("/題450/"), std::string::npos) << list.blocks[2].back();
}

// One document serves all sheets, with a value that each of them has to show. It is lent to the
// transformation again and again, so a sheet that altered it would disturb those after it.
TEST(DisplayTest, EveryShippedSheetTransforms) {
  const fs::path program = QUILLMAR_DIR;
  platform::XmlDocument doc = ParseText("<root DTD_version=\"04\"><基礎情報><適用要領基準>土木201903-01</適用要領基準></基礎情報></root>");
  int sheets = 0;
  const auto lines = platform::ReadTextLines(program / "ManageXMLList.csv");
  ASSERT_TRUE(lines.has_value());
  for (const std::string& line : *lines) {
    const auto fields = TableFields(line);
    // The number of fields is tested first, so a short line is passed over before its columns are
    // read; only the kinds C and D have sheet folders here.
    if (fields.size() < 7 || (fields[0] != "C" && fields[0] != "D")) continue;
    const fs::path sheet = program / "xsl" / fields[0] / fields[3];
    std::string html;
    // The assignment sits inside the macro so that the page can be searched afterwards. If the
    // transformation throws, `html` stays empty, the next check fails too, and the loop goes on to
    // the other sheets.
    EXPECT_NO_THROW(html = TransformToHtml(doc.get(), sheet)) << sheet;
    EXPECT_NE(html.find("土木201903-01"), std::string::npos) << sheet;
    ++sheets;
  }
  // FindStyleSheet chooses photo3.xsl without the table, so the loop over the table's rows does
  // not vouch for it; both kinds need their own copy.
  for (const char* kind : {"C", "D"}) EXPECT_NO_THROW(TransformToHtml(doc.get(), program / "xsl" / kind / "photo3.xsl"));
  // Guards against a test that passes without testing: had the filter above let no line through,
  // none of the checks in the loop would have run.
  EXPECT_GT(sheets, 20);
}

// The management files of the sample media, each through its own sheet, with a link
// for each document it lists that the medium holds.
TEST(DisplayTest, SampleManagementFilesUseTheirSheets) {
  // The links are relative to the XML's folder and may lead out of it, as ../DATA/BED0001.XML does
  // for the ground tests. An empty list demands that the page has no links.
  struct Case {
    const char* sample;
    const char* kind;
    const char* rel;
    const char* title;
    std::vector<std::string> links;  // below the XML's folder
  };
  const std::vector<Case> cases = {
      {"construction-folders/medium", "C", "REGISTER/REGISTER.XML", "台帳管理ファイル（REGISTER.XML）", {"ORG001/REG00101.PDF"}},
      {"construction-folders/medium", "C", "MEET/MEET.XML", "打合せ簿管理ファイル（MEET.XML）", {"ORG/M0001_01.PDF", "ORG/M0002_01.PDF"}},
      {"construction-folders/medium", "C", "OTHRS/OTHRS.XML", "その他管理ファイル（OTHRS.XML）",
       {"ORG001/TEST0001.PDF", "ORG002/TSDATA01.XML"}},
      {"design-survey/medium", "D", "SURVEY/SURVEY.XML", "測量情報管理ファイル（SURVEY.XML）", {}},
      {"design-survey/medium", "D", "SURVEY/KITEN/SURV_KTN.XML", "基準点測量成果管理ファイル（SURV_KTN.XML）",
       {"DATA/KTN_1/KJ1A4001.DAT", "OTHRS/KOTJ2001.PDF"}},
      {"design-survey/medium", "D", "SURVEY/SUIJUN/SURV_SJN.XML", "水準測量成果管理ファイル（SURV_SJN.XML）",
       {"DATA/SJN_1/SJ1D2001.DAT", "DATA/SJN_1/SJ1D1001.PDF"}},
      {"construction-drawings/medium", "C", "DRAWINGF/DRAWINGF.XML", "完成図管理ファイル（DRAWINGF.XML）",
       {"D0PL001Z.P21", "D0ST001Z.P21", "D0DT001Z.P2Z"}},
      {"design-survey/medium", "D", "SURVEY/DOC/SURV_DOC.XML", "ドキュメント管理ファイル（SURV_DOC.XML）", {"SPECP001.PDF"}},
      {"design-openrep/1", "D", "OPENREP/OPENREP.XML", "公開用成果品管理ファイル（OPENREP.XML）", {"OPREP01.PDF"}},
      {"design-boring/medium", "D", "BORING/TEST/GRNDTST.XML", "土質試験及び地盤調査管理ファイル（GRNDTST.XML）",
       {"../DATA/BED0001.XML", "STB0001.PDF", "STB0001.XML", "BRG0001/TS001001.XML", "BRG0001/TS001001.PDF"}},
  };
  const fs::path program = QUILLMAR_DIR;
  for (const Case& c : cases) {
    const fs::path medium = fs::path(VARNEL_SOURCE_DIR) / "samples" / c.sample;
    const fs::path xml = medium / c.rel;
    const std::vector<std::string> rows = ListRows(c.kind);
    platform::XmlParseResult parsed = LoadManagementXml(xml);
    ASSERT_TRUE(parsed.ok()) << c.rel << ": " << parsed.errorText;
    ScratchDir work;
    BoxLog boxes;
    // The settings go in by position: program folder, kind, table rows, the XML's folder, the
    // medium's root, the work folder. Several are plain paths, so swapped ones could still
    // compile; Display::Show passes them in the same order.
    const DisplayPage page = ConvertForDisplay(std::move(parsed.document), Text(xml),
                                               {program, c.kind, rows, Text(xml.parent_path()), Text(medium), work.path()});
    EXPECT_TRUE(boxes.boxes.empty()) << c.rel;
    const std::string html = ReadBytes(page.page);
    EXPECT_NE(html.find(std::string("<h1>") + c.title + "</h1>"), std::string::npos) << c.rel;
    // This class marks the page that shows a file as its text. Without the check, a version no
    // longer found in the table could go unnoticed by the link checks of a case that expects none.
    EXPECT_EQ(html.find("class=\"source\""), std::string::npos) << c.rel << " is shown as its text";
    std::vector<std::string> links;
    for (const std::string& link : page.links.Texts()) {
      links.push_back(fs::path(link).lexically_relative(xml.parent_path()).generic_string());
    }
    EXPECT_EQ(links, c.links) << c.rel;
    // The href must repeat the link's text character for character, so a path altered on its way
    // into the page is caught although the list is right.
    for (const std::string& link : page.links.Texts()) EXPECT_NE(html.find("href=\"" + link + "\""), std::string::npos) << link;
  }
}

// The sheet asks for another file through document(). It may either fail with an exception or give
// a page without the content; both are accepted, and in the first case `html` stays empty. Only
// the other file's text in the output fails the test.
TEST(DisplayTest, StyleSheetsReadNothingElse) {
  ScratchDir dir;
  WriteBytes(dir / "secret.xml", "<secret>do not show</secret>");
  WriteBytes(dir / "reader.xsl",
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
             "<xsl:template match=\"/\"><p><xsl:value-of select=\"document('" + Text(dir / "secret.xml") + "')\"/></p>"
             "</xsl:template></xsl:stylesheet>");
  platform::XmlDocument doc = ParseText("<root/>");
  std::string html;
  try {
    html = TransformToHtml(doc.get(), dir / "reader.xsl");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(html.find("do not show"), std::string::npos);
}

// A style sheet that does not parse is told by the parser's reason, in Japanese with its line.
TEST(DisplayTest, ABrokenStyleSheetIsToldByTheParsersReason) {
  ScratchDir dir;
  WriteBytes(dir / "broken.xsl",
             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
             "<xsl:template match=\"/\"><p></xsl:template></xsl:stylesheet>");
  platform::XmlDocument doc = ParseText("<root/>");
  std::string told;
  try {
    TransformToHtml(doc.get(), dir / "broken.xsl");
  } catch (const std::runtime_error& error) {
    told = error.what();
  }
  EXPECT_TRUE(told.starts_with("(2行目) 開始タグ「p」（2行目）と終了タグ「xsl:template」が対応していません。")) << told;
}

}  // namespace
}  // namespace varnel::viewer
