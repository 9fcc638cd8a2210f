/*
 * These tests cover the tables behind the viewer's choice lists, first with small tables written
 * for the purpose and then with the shipped ones. In the first part a TableMedium supplies a
 * program folder and a medium, an index file states the standard's edition, and LoadList turns
 * both into the folder, file and folder-name lists. The edition's year decides which rows appear,
 * so most expectations come in pairs on either side of a change. The second part compares the
 * shipped management-file table with the checkers' list, the DTDs, the style sheets and the survey
 * kind's sub-files.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <set>

#include "medium_fixture.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "platform/xml.h"
#include "shared/deliverable_kinds.h"
#include "viewer/medium_paths.h"
#include "viewer/viewer_tables.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// The UTF-8 byte order mark. A table that starts with it is read as UTF-8, one without it in the
// system's code page, and TableMedium writes tables of both sorts.
const char* const kBom = "\xEF\xBB\xBF";

// Tables of the kinds C and D with the rows the filters look at.
const char* const kFolderTable =
    "種別,フォルダ名,名称,パス\n"
    "C,DRAWINGS,発注図,\\DRAWINGS\n"
    "C,PLAN,施工計画書,\\PLAN\n"
    "C,,その他資料,\\OTHER\n"
    "D,K_LDR,旧台帳,\\K_LDR\n"
    "D,REGISTER,台帳,\\REGISTER\n"
    "D,OPENREP,公開用成果品,\\OPENREP\n"
    "D,DRAWINGS,発注図,\\DRAWINGS\n"
    "D,REPORT,報告書,\\REPORT\n";
// PLAN.XML has two rows that differ only in DTD and version, to show that a file with several
// versions is offered once. DRAWINGS.XML stands under both C and D because the year filter treats
// the two kinds differently.
const char* const kXmlTable =
    "種別,XMLファイル,名称,スタイルシート,DTD,DTDバージョン,フォルダ\n"
    "C,INDEX_C.XML,工事管理ファイル,index_c.xsl,INDE_C04.DTD,04,\\\n"
    "C,DRAWINGS.XML,発注図管理ファイル,drawing.xsl,DRAW04.DTD,04,\\DRAWINGS\n"
    "C,PLAN.XML,施工計画書管理ファイル,plan.xsl,PLAN04.DTD,04,\\PLAN\n"
    "C,PLAN.XML,施工計画書管理ファイル,plan.xsl,PLAN05.DTD,05,\\PLAN\n"
    "D,INDEX_D.XML,業務管理ファイル,index_d.xsl,INDE_D05.DTD,05,\\\n"
    "D,DRAWINGS.XML,発注図管理ファイル,drawing.xsl,DRAW04.DTD,04,\\DRAWINGS\n";

// The program folder and the medium are kept apart, as LoadList takes them separately. The two
// folder-name tables share number and path and differ only in the name, 測量 or 測量成果, so a test can
// tell from one entry which table was read.
struct TableMedium {
  ScratchDir program;
  ScratchDir medium;
  TableMedium() {
    WriteBytes(program / "ManageFolderList.csv", std::string(kBom) + kFolderTable);
    WriteBytes(program / "ManageXMLList.csv", platform::Utf8ToCp932(kXmlTable));  // no mark: the system's code page
    WriteBytes(program / "ManageFolderName.tsv", std::string(kBom) + "関連番号\tパス\t名称\n1\tSURVEY\t測量\nshort\n");
    WriteBytes(program / "ManageFolderName_R0603.tsv", std::string(kBom) + "関連番号\tパス\t名称\n1\tSURVEY\t測量成果\n");
  }
  std::string Root() const { return Text(medium.path()); }
  // Writes an index file holding nothing but the edition. The root element follows the file name:
  // constdata for INDEX_C.XML, gyomudata for any other name.
  void Index(const std::string& name, const std::string& edition) {
    const std::string root = name == "INDEX_C.XML" ? "constdata" : "gyomudata";
    WriteManagedXml(medium / name, "<" + root + "><基礎情報><適用要領基準>" + edition + "</適用要領基準></基礎情報></" + root + ">");
  }
  // The family is C for design media too; that the lists come out as kind D is decided by the
  // index file on the medium.
  LoadListOutcome Load(const std::string& name, ChoiceLists* lists) const {
    return LoadList({program.path(), Root(), "C", JoinPath(Root(), name), ""}, lists);
  }
};

// The count is in characters, not bytes: in 土木201903-01 the two kanji are characters one and two,
// so three to six read 2019. A shorter edition gives what is left, down to an empty string.
TEST(ViewerTablesTest, StandardYearIsCharactersThreeToSix) {
  EXPECT_EQ(StandardYear("土木201903-01"), "2019");
  EXPECT_EQ(StandardYear("機械200603-01"), "2006");
  EXPECT_EQ(StandardYear("土木20"), "20");
  EXPECT_EQ(StandardYear("土木"), "");
}

TEST(ViewerTablesTest, FolderRowsByYearAndKind) {
  struct Case {
    const char* kind;
    const char* folder;
    const char* year;
    bool listed;
  };
  // The years pin both sides of each change: K_LDR is listed in 2008 and gone in 2012, where
  // REGISTER takes its place, and DRAWINGS ends after 2009 for C but after 2011 for MC.
  const std::vector<Case> cases = {
      {"D", "K_LDR", "2008", true},     {"D", "K_LDR", "2012", false},    {"D", "REGISTER", "2008", false},
      {"D", "REGISTER", "2012", true},  {"C", "OPENREP", "2021", false},  {"C", "OPENREP", "2022", true},
      {"C", "DRAWINGS", "2009", true},  {"C", "DRAWINGS", "2010", false}, {"EC", "DRAWINGS", "2009", true},
      {"MC", "DRAWINGS", "2011", true}, {"MC", "DRAWINGS", "2012", false}, {"D", "DRAWINGS", "2005", false},
      {"D", "REPORT", "", true},        {"D", "REGISTER", "", false},     // a missing year compares lowest
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFolderRowListed(c.kind, c.folder, c.year), c.listed) << c.kind << " " << c.folder << " " << c.year;
  }
  // This function answers the opposite question, whether a row is left out. For C and MC the file
  // goes in the same year as its folder; for D it stays, although the folder row is not listed.
  EXPECT_TRUE(IsDrawingsXmlLeftOut("C", "DRAWINGS.XML", "2010"));
  EXPECT_FALSE(IsDrawingsXmlLeftOut("C", "DRAWINGS.XML", "2009"));
  EXPECT_FALSE(IsDrawingsXmlLeftOut("D", "DRAWINGS.XML", "2016"));
  EXPECT_TRUE(IsDrawingsXmlLeftOut("MC", "DRAWINGS.XML", "2012"));
}

TEST(ViewerTablesTest, ConstructionListsOfALaterStandard) {
  TableMedium s;
  s.Index("INDEX_C.XML", "土木201603-01");
  ChoiceLists lists;
  ASSERT_EQ(s.Load("INDEX_C.XML", &lists), LoadListOutcome::Built);
  EXPECT_EQ(lists.listKind, "C");
  EXPECT_EQ(lists.standardEdition, "土木201603-01");
  // The edition's year is 2016, so the DRAWINGS row drops out and the others keep the table's
  // order. A row without a folder name is shown by its caption alone, without brackets.
  EXPECT_EQ(lists.folderItems, (Lines{"施工計画書［PLAN］", "その他資料"}));
  EXPECT_EQ(lists.lstFolderList, (Lines{"C,PLAN,施工計画書,\\PLAN", "C,,その他資料,\\OTHER"}));
  // DRAWINGS.XML is left out, and one item serves both PLAN rows.
  EXPECT_EQ(lists.xmlItems, (Lines{"", "工事管理ファイル［INDEX_C.XML］", "施工計画書管理ファイル［PLAN.XML］"}));
  // The entries run parallel to xmlItems, with entry 0 for the blank item, so a chosen position
  // can be used as an index here. The size is asserted first because the next lines index into the
  // vector.
  ASSERT_EQ(lists.arrXMLFileInfo.size(), 3u);
  EXPECT_EQ(lists.arrXMLFileInfo[1].FolderPath, "\\");
  EXPECT_EQ(lists.arrXMLFileInfo[2].XMLFileName, "PLAN.XML");
  EXPECT_EQ(lists.arrXMLFileInfo[2].FolderPath, "\\PLAN");
  EXPECT_EQ(lists.lstXMLList.size(), 4u);
  EXPECT_EQ(lists.notice, "※CORV、BIMCIM、DRAWINGSフォルダは、エクスプローラ表示を選択して確認してください");
  // The table has three lines, but the heading gives no entry.
  ASSERT_EQ(lists.arrFolderNameInfo.size(), 2u);  // the short line gives an empty entry
  EXPECT_EQ(lists.arrFolderNameInfo[0].FixedName, "測量");
  EXPECT_EQ(lists.arrFolderNameInfo[1].FolderPath, "");
}

TEST(ViewerTablesTest, DesignListsFollowTheYear) {
  // One edition for each stage of the design lists: 2008 still has K_LDR, 2012 has REGISTER
  // instead, and 2022 adds OPENREP.
  for (const auto& [edition, folders] : std::vector<std::pair<std::string, Lines>>{
           {"土木200805-01", {"旧台帳［K_LDR］", "報告書［REPORT］"}},
           {"土木201203-01", {"台帳［REGISTER］", "報告書［REPORT］"}},
           {"土木202203-01", {"台帳［REGISTER］", "公開用成果品［OPENREP］", "報告書［REPORT］"}}}) {
    TableMedium s;
    s.Index("INDEX_D.XML", edition);
    ChoiceLists lists;
    ASSERT_EQ(s.Load("INDEX_D.XML", &lists), LoadListOutcome::Built);
    EXPECT_EQ(lists.listKind, "D");
    EXPECT_EQ(lists.folderItems, folders) << edition;
    // Design sets never list the DRAWINGS folder but always DRAWINGS.XML.
    EXPECT_EQ(lists.xmlItems, (Lines{"", "業務管理ファイル［INDEX_D.XML］", "発注図管理ファイル［DRAWINGS.XML］"}));
    EXPECT_EQ(lists.notice, "※CORV、BIMCIMフォルダは、エクスプローラ表示を選択して確認してください");
  }
}

TEST(ViewerTablesTest, FailuresLeaveTheListsEmpty) {
  {
    TableMedium s;
    // The text is well-formed XML but lacks the element that holds the edition. This stops the
    // load with one message, unlike the empty edition in the next block, which stops it silently.
    WriteBytes(s.medium / "INDEX_C.XML", "<constdata>not valid</constdata>");
    ChoiceLists lists;
    BoxLog boxes;
    EXPECT_EQ(s.Load("INDEX_C.XML", &lists), LoadListOutcome::Stopped);
    EXPECT_EQ(boxes.Texts(), Lines{"管理ファイルに問題があり表示できません。"});
    EXPECT_TRUE(lists.xmlItems.empty());
    EXPECT_FALSE(lists.notice.has_value());
  }
  {
    TableMedium s;
    s.Index("INDEX_C.XML", "");
    ChoiceLists lists;
    BoxLog boxes;
    EXPECT_EQ(s.Load("INDEX_C.XML", &lists), LoadListOutcome::Stopped);  // no edition: no message
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(lists.folderItems.empty());
  }
  {
    TableMedium s;
    s.Index("INDEX_C.XML", "土木201603-01");
    // The table is removed only after TableMedium has written it, so the index file and the other
    // tables are in order and the missing one alone decides the outcome.
    std::filesystem::remove(s.program / "ManageXMLList.csv");
    ChoiceLists lists;
    BoxLog boxes;
    EXPECT_EQ(s.Load("INDEX_C.XML", &lists), LoadListOutcome::TableMissing);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("ManageXMLList.csv"), std::string::npos);
  }
}

TEST(ViewerTablesTest, SurveyStandardOf2024ChoosesItsFolderNames) {
  struct Case {
    const char* label;
    const char* survey;  // 適用要領基準 of Survey\Survey.xml; null: a file that does not load
    const char* fixedName;
  };
  for (const Case& c : {Case{"2024", "測量202403-01", "測量成果"}, Case{"2023", "測量202303-01", "測量"},
                        Case{"broken", nullptr, "測量"}}) {
    TableMedium s;
    // The index edition is the same in all three cases, so only the survey file can make the
    // difference.
    s.Index("INDEX_D.XML", "土木202303-01");
    if (c.survey) {
      WriteManagedXml(s.medium / "SURVEY/SURVEY.XML",
                      std::string("<surveydata><基礎情報><適用要領基準>") + c.survey + "</適用要領基準></基礎情報></surveydata>");
    } else {
      // The root element is never closed, so the file does not parse. The lists are built all the
      // same, with the names of the ordinary table.
      WriteBytes(s.medium / "SURVEY/SURVEY.XML", "<surveydata>");
    }
    ChoiceLists lists;
    BoxLog boxes;
    ASSERT_EQ(s.Load("INDEX_D.XML", &lists), LoadListOutcome::Built) << c.label;
    ASSERT_FALSE(lists.arrFolderNameInfo.empty()) << c.label;
    // 測量成果 stands only in ManageFolderName_R0603.tsv, so this one name proves which table was
    // chosen.
    EXPECT_EQ(lists.arrFolderNameInfo[0].FixedName, c.fixedName) << c.label;
  }
}

TEST(ViewerTablesTest, TableKindAndXmlChoice) {
  ScratchDir medium;
  WriteBytes(medium / "index_c.xml", "<x/>");
  WriteBytes(medium / "INDEX_MC.XML", "<x/>");
  EXPECT_EQ(TableKindFor("C", Text(medium.path()), ""), "C");  // the medium's lower-case name counts
  // Family E gives EC although this medium holds no INDEX_EC.XML, whereas C and M turn to D and MD
  // below when the folder is empty. A family outside the three gets the kind passed as the last
  // argument.
  EXPECT_EQ(TableKindFor("E", Text(medium.path()), ""), "EC");
  EXPECT_EQ(TableKindFor("M", Text(medium.path()), ""), "MC");
  EXPECT_EQ(TableKindFor("X", Text(medium.path()), "MD"), "MD");
  ScratchDir design;
  EXPECT_EQ(TableKindFor("C", Text(design.path()), ""), "D");
  EXPECT_EQ(TableKindFor("M", Text(design.path()), ""), "MD");

  // The answer is the position in this vector, blank entry included: PLAN.XML is the third entry
  // and gives 2. No match gives -1, as 0 is already the blank item.
  const std::vector<TXMLFileInfo> info = {{"", ""}, {"INDEX_C.XML", "\\"}, {"PLAN.XML", "\\PLAN"}};
  EXPECT_EQ(XmlChoiceFor(info, "/m/PLAN/PLAN.XML"), 2);
  EXPECT_EQ(XmlChoiceFor(info, "/m/PLAN/plan.xml"), -1);  // the name compares exactly
}

// The fixed DTD_version a DTD declares; empty when it declares none.
std::string FixedDtdVersion(const fs::path& file) {
  platform::InitXml();
  const std::string path = Text(file);
  xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(path.c_str()));
  std::string version;
  // A DTD that could not be loaded is a null pointer; the loop then does not run and the version
  // stays empty.
  for (xmlNodePtr node = dtd ? dtd->children : nullptr; node != nullptr; node = node->next) {
    // The children are declarations of several sorts, so the cast pointer may be used only after
    // the type check in the next condition has passed.
    const auto* attribute = reinterpret_cast<xmlAttributePtr>(node);
    if (node->type == XML_ATTRIBUTE_DECL && NameOf(node) == "DTD_version" && attribute->defaultValue) {
      version = reinterpret_cast<const char*>(attribute->defaultValue);
    }
  }
  // The DTD belongs to the caller and must be freed here. The version was copied into a string
  // before, since defaultValue points into the DTD's memory.
  if (dtd) xmlFreeDtd(dtd);
  return version;
}

// Every management file and DTD version the checkers know (XMLKanriList.CSV) has its row
// in the viewer's table, with the checkers' DTD, the folder it lies in and a style sheet;
// every row names a DTD that ships, of the version the row says.
TEST(ShippedTablesTest, EveryManagementFileOfTheCheckersHasItsRowAndSheet) {
  const fs::path program = QUILLMAR_DIR;
  const fs::path checkers = VARNEL_BIN_DIR;
  const auto viewerLines = platform::ReadTextLines(program / "ManageXMLList.csv");
  ASSERT_TRUE(viewerLines.has_value());
  std::set<std::string> rows;  // kind, file, DTD, version, folder
  for (const std::string& line : *viewerLines) {
    const auto f = TableFields(line);
    // This passes over the heading line, short lines and the rows of kinds other than C and D.
    if (f.size() < 7 || (f[0] != "C" && f[0] != "D")) continue;
    // The key joins the five fields that must agree, for example "C,PLAN.XML,PLAN05.DTD,05,\PLAN".
    // The checkers' rows are put into the same form below, so field order and spelling must match
    // in both places.
    rows.insert(f[0] + "," + f[1] + "," + f[4] + "," + f[5] + "," + f[6]);
    EXPECT_TRUE(fs::is_regular_file(program / "xsl" / f[0] / f[3])) << line;
    // A DTD that is missing or declares no version gives an empty string, which fails against the
    // version in the row.
    EXPECT_EQ(FixedDtdVersion(checkers / "DtdLib" / f[4]), f[5]) << line;
  }
  const auto kanri = platform::ReadTableFile(checkers / "CheckFile" / "XMLKanriList.CSV");
  ASSERT_TRUE(kanri.has_value());
  int known = 0;
  for (const std::string& line : kanri->lines) {
    const auto f = platform::SplitCommaText(line);
    ASSERT_GE(f.size(), 5u) << line;
    const std::string file = platform::AsciiUpperCase(platform::FileNamePart(f[1]));
    // The boring logs and soil-test lists are data the management files name, not management files.
    if (file == "BED0000.XML" || file == "STB0000.XML") continue;
    const std::string folder = platform::FolderPart(f[1]);
    // The checkers' paths have no leading separator while the viewer's table has one. The folder
    // part loses its last character, the separator, so "PLAN\" becomes "\PLAN", and a file at the
    // top gets "\" alone.
    const std::string where = folder.empty() ? "\\" : "\\" + folder.substr(0, folder.size() - 1);
    EXPECT_TRUE(rows.contains(f[0] + "," + file + "," + platform::FileNamePart(f[3]) + "," + f[4] + "," + where))
        << "no row for " << line;
    ++known;
  }
  // Guards against a list that is cut short or read wrongly, with which the loop would pass after
  // checking next to nothing.
  EXPECT_GT(known, 90);
}

// The tree's survey sub-folders are the survey kind's sub-files: each has its row of the
// shipped management-file table, in its folder and with the caption the tree shows it by.
TEST(ViewerTablesTest, SurveySubFilesAreRowsOfTheXmlTable) {
  const auto lines = platform::ReadTextLines(fs::path(QUILLMAR_DIR) / "ManageXMLList.csv");
  ASSERT_TRUE(lines.has_value());
  const shared::DeliverableKind* survey = shared::FindKind("SURVEY");
  ASSERT_NE(survey, nullptr);
  // There must be more than one entry, because the loop skips the first; otherwise it would check
  // nothing and still pass.
  ASSERT_GT(survey->listed.size(), 1u);
  for (const shared::ListedFile& file : survey->listed.subspan(1)) {
    const std::string path(file.xmlPath);
    SCOPED_TRACE(path);
    EXPECT_FALSE(file.viewerFolderCaption.empty());
    const std::string row = "D," + platform::FileNamePart(path) + "," + std::string(file.viewerCaption);
    // The folder is everything before the last backslash with one put in front, so a path
    // A\B\F.XML gives \A\B, the form of the table's last column.
    const std::string where = "\\" + path.substr(0, path.rfind('\\'));
    bool found = false;
    for (const std::string& line : *lines) {
      const auto f = TableFields(line);
      // Once a row has matched, found stays true. The size is tested before the fields are read,
      // since a short line has no f[6].
      found = found || (f.size() >= 7 && f[0] + "," + f[1] + "," + f[2] == row && f[6] == where);
    }
    EXPECT_TRUE(found) << row << " " << where;
  }
}

}  // namespace
}  // namespace varnel::viewer
