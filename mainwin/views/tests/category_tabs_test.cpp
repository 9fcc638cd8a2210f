// The category sub-tabs of the totals view, filled from work files the test writes.
#include "mainwin/views/category_tabs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "shared/deliverable_kinds.h"
#include "shared/work_record.h"
#include "views_fixture.h"

namespace varnel::mainwin::views {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Tests write binary work files through Records or Raw, then read the resulting rows with Data.
// The view lives as long as the test, so repeated fills act on the same grids.
class CategoryTabsTest : public testing::ViewsFixture {
 protected:
  // Writes the whole list in one call. A failed ASSERT leaves only this helper, so the test itself
  // runs on.
  template <class Record>
  void Records(const std::string& file, const std::vector<Record>& records) {
    ASSERT_TRUE(shared::WriteRecordFile(root_ / "work" / file, records));
  }
  // A record of a list the shared table does not hold: the head, then texts at their offsets.
  void Raw(const std::string& file, std::size_t size, std::int32_t found,
           const std::vector<std::pair<std::size_t, std::string>>& texts, std::size_t fieldSize = 136) {
    // Zero-filled, so whatever the test does not set reads as zero. The found number sits at
    // offset 8 and the first text at 12.
    std::vector<std::uint8_t> bytes(size, 0);
    shared::PutInt32(bytes, 8, found);
    // Only the text at offset 12 has a variable width; the others take 136 bytes. With fieldSize
    // 256 the next texts start at 268 and 524, and the record ends at 524 + 136 = 660.
    for (const auto& [offset, text] : texts) shared::PutText(bytes, offset, offset == 12 ? fieldSize : 136, text);
    // Append mode lets a second call add a record to the same file. The temporary stream closes at
    // the end of the statement, so the bytes are written before a later fill reads them.
    std::ofstream(root_ / "work" / file, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The data rows (heading and spare row left out) and whether the sub-tab is offered.
  Rows Data(const std::string& grid) {
    // Fills anew at each call, so work files and state changed since the last call take effect.
    FillCategoryTabs(view_, engine_);
    const auto& cells = view_.Find(grid)->grid.cells;
    EXPECT_GE(cells.size(), 2u);
    // The last row must be blank and as wide as the heading; only then may it be cut off below as
    // the spare row.
    EXPECT_EQ(cells.back(), std::vector<std::string>(cells[0].size()));
    return Rows(cells.begin() + 1, cells.end() - 1);
  }
  // Reads the flag left by the last fill and does not fill itself, so call Data first.
  bool Shown(const std::string& grid) { return view_.Find(grid)->shown; }

  TotalsView view_ = MakeDesignedTotalsView();
};

// The sub-tabs stand as the totals window has always shown them: the design kinds' then the
// construction kinds', the order and final drawings on one.
TEST(CategoryTabLayout, SubTabsInTheirOrderWithTheirCaptionsAndWidths) {
  struct Expected {
    std::string tabSheet, caption, grid, kind;
    std::vector<int> widths;
    std::vector<std::string_view> folders;
  };
  const Expected expected[] = {
      {"TabSheetD1", "報告書", "SGridD1", "D", {100, 100, 150, 150, 120, 50}, {"REPORT"}},
      {"TabSheetD7", "公開用成果品", "SGridD7", "D", {100, 150, 150, 120, 50}, {"OPENREP"}},
      {"TabSheetD6", "台帳", "SGridD6", "D", {100, 150, 150, 150}, {"REGISTER"}},
      {"TabSheetD2", "図面", "SGridD2", "D", {100, 200, 120, 50}, {"DRAWING"}},
      {"TabSheetD3", "写真", "SGridD3", "D", {100, 100, 100, 100, 100, 50}, {"PHOTO"}},
      {"TabSheetD4", "地質", "SGridD4", "D", {100, 150, 150, 50}, {"BORING"}},
      {"TabSheetD5", "測量", "SGridD5", "D", {80, 80, 75, 150, 100, 50}, {"SURVEY"}},
      {"TabSheetC7", "台帳", "SGridC7", "C", {100, 150, 150, 150}, {"REGISTER"}},
      {"TabSheetC5", "その他", "SGridC5", "C", {100, 150, 150, 150, 50}, {"OTHRS"}},
      {"TabSheetC2", "施工計画書", "SGridC2", "C", {100, 150, 150, 50}, {"PLAN"}},
      {"TabSheetC1", "打合せ簿", "SGridC1", "C", {100, 150, 150, 50}, {"MEET"}},
      {"TabSheetC4", "図面", "SGridC4", "C", {100, 150, 200, 120, 50}, {"DRAWINGS", "DRAWINGF"}},
      {"TabSheetC3", "写真", "SGridC3", "C", {100, 100, 100, 100, 100, 50}, {"PHOTO"}},
      {"TabSheetC6", "地質", "SGridC6", "C", {100, 150, 150, 50}, {"BORING"}},
  };
  const std::vector<CategoryTab>& tabs = CategoryTabs();
  // An ASSERT, because the loop indexes expected by the position in tabs and must not run past its
  // end.
  ASSERT_EQ(tabs.size(), std::size(expected));
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.tabSheet);
    EXPECT_EQ(tabs[i].tabSheet, e.tabSheet);
    EXPECT_EQ(tabs[i].caption, e.caption);
    EXPECT_EQ(tabs[i].grid, e.grid);
    EXPECT_EQ(tabs[i].kind, e.kind);
    EXPECT_EQ(tabs[i].widths, e.widths);
    std::vector<std::string_view> folders;
    // Kinds are compared by folder name and in order, so the drawings tab must list DRAWINGS
    // before DRAWINGF.
    for (const shared::DeliverableKind* kind : tabs[i].kinds) folders.push_back(kind->folder);
    EXPECT_EQ(folders, e.folders);
  }
}

TEST_F(CategoryTabsTest, DrawingsWithAMissingFile) {
  engine_.state.CheckKind = "D";
  // The third number decides the first and last cells: 2 shows "2" and "○", 0 shows "-" and "×".
  // The third record has a 1 there but an empty file name, so it gives no row.
  Records<shared::DrawingFileRecord>("DrawingFile.BIN", {{1, 1, 2, "平面図", 10, "PL001.P21"}, {1, 2, 0, "縦断図", 0, "PF001.P21"},
                                                         {1, 3, 1, "", 0, ""}});
  Records<shared::DrawingFileRecord>("DrawSafFile.BIN", {{1, 1, 1, "", 0, "PL001.SAF"}});
  // The SAF list follows the drawings although it is a file of its own, and its record without a
  // drawing name gets the caption SAFファイル.
  EXPECT_EQ(Data("SGridD2"), (Rows{{"2", "平面図", "PL001.P21", "○"},
                                   {"-", "縦断図", "PF001.P21", "×"},
                                   {"1", "SAFファイル", "PL001.SAF", "○"}}));
  EXPECT_TRUE(Shown("SGridD2"));
  EXPECT_FALSE(Shown("SGridC4"));  // the other kind's sub-tabs are never offered
  // Shown again: the same rows, not twice.
  EXPECT_EQ(Data("SGridD2").size(), 3u);
}

TEST_F(CategoryTabsTest, OnlyEmptyNamesHideTheSubTab) {
  Edition("INDEX_C.XML", "R0203");
  // The record has a title but an empty file name. That alone leaves the grid without data rows,
  // and a grid without rows hides its sub-tab.
  Records<shared::OrgFileRecord>("PlanOrgFile.BIN", {{1, 1, 1, "施工計画書", ""}});
  Records<shared::OrgFileRecord>("MeetOrgFile.BIN", {{1, 1, 1, "打合せ簿", "MEET01.PDF"}});
  EXPECT_TRUE(Data("SGridC2").empty());
  EXPECT_FALSE(Shown("SGridC2"));
  // The neighbouring list has a file name, so its row stays: an empty list hides only its own
  // sub-tab.
  EXPECT_EQ(Data("SGridC1"), (Rows{{"1", "打合せ簿", "MEET01.PDF", "○"}}));
}

TEST_F(CategoryTabsTest, ReportsWithTitlesAndTheirEdition) {
  engine_.state.CheckKind = "D";
  // The second number, 7, links the file to its titles; the original files below carry the same
  // kind of link.
  Records<shared::RepFileRecord>("RepFile.BIN", {{1, 7, 1, 100, "REPORT01.PDF"}});
  Records<shared::RepOrgFileRecord>("RepOrgFile.BIN", {{1, 7, 0, "REPORT01.PDF", "0"}, {1, 8, 1, "X", "ORG.DOC"}});
  // Two titles share number 7. The first one is used and the second must not appear or add a row.
  Records<shared::RepTitleRecord>("RepTitleFile.BIN", {{7, "設計報告書", "本編"}, {7, "二番目", "無視"}});
  // No edition of REPORT.XML: ordered before H2005, so nothing is listed.
  EXPECT_TRUE(Data("SGridD1").empty());
  EXPECT_FALSE(Shown("SGridD1"));

  Edition("REPORT\\REPORT.XML", "R0603");
  Edition("INDEX_D.XML", "R0503");
  Stage("INDEX_D.XML", "<a><適用要領基準>土木202602-01</適用要領基準></a>");  // R0802
  // The original file named "0" shows "-" both as its name and its presence, not "×". Number 8 has
  // no title record, so its title cells stay blank while the file is still listed.
  EXPECT_EQ(Data("SGridD1"), (Rows{{"1", "報告書ファイル", "設計報告書", "本編", "REPORT01.PDF", "○"},
                                   {"-", "報告書オリジナルファイル", "設計報告書", "本編", "-", "-"},
                                   {"1", "報告書オリジナルファイル", "", "", "ORG.DOC", "○"}}));
}

TEST_F(CategoryTabsTest, BoringLayoutsByEdition) {
  engine_.state.CheckKind = "D";
  // These two calls append two records of 812 bytes to one file, one found and one not. The 148
  // bytes of the Boring2 record are just the 12-byte head and one text of 136.
  Raw("BedFile.BIN", 812, 1, {{12, "BED0001.XML"}});
  Raw("BedFile.BIN", 812, 0, {{12, "BED0002.XML"}});
  Raw("Boring2File.BIN", 148, 1, {{12, "BRG0001.PDF"}});
  Edition("BORING\\BORING.XML", "H2012");
  // Checks the choice on its own first, so a wrong layout can be told from a misread record in the
  // rows below.
  EXPECT_EQ(ChooseBoringLayout(engine_), BoringLayout::H2012);
  EXPECT_EQ(Data("SGridD4"), (Rows{{"1", "ボーリング交換用データファイル", "BED0001.XML", "○"},
                                   {"-", "ボーリング交換用データファイル", "BED0002.XML", "×"},
                                   {"1", "電子柱状図ファイル", "BRG0001.PDF", "○"}}));
}

TEST_F(CategoryTabsTest, BoringLayoutChoice) {
  struct Case {
    const char* kind;
    std::vector<std::pair<const char*, const char*>> editions;
    bool stagedBoring;
    BoringLayout layout;
  };
  // The third case shows that the edition of GRNDTST.XML is enough without one for BORING.XML. The
  // last shows that a boring edition goes before the one of INDEX_C.XML: H2012 wins although H2209
  // alone gives H2810.
  const std::vector<Case> cases = {
      {"D", {{"BORING\\BORING.XML", "H2810"}}, false, BoringLayout::H2810},
      {"D", {{"BORING\\BORING.XML", "H1606"}}, true, BoringLayout::Older},
      {"D", {{"BORING\\TEST\\GRNDTST.XML", "H2012"}}, false, BoringLayout::H2012},
      {"D", {}, false, BoringLayout::Older},
      {"C", {{"INDEX_C.XML", "H2209"}}, false, BoringLayout::H2810},
      {"C", {{"INDEX_C.XML", "H3103"}}, false, BoringLayout::None},
      {"C", {{"INDEX_C.XML", "H1606"}}, false, BoringLayout::None},
      {"C", {{"BORING\\BORING.XML", "H2012"}, {"INDEX_C.XML", "H2209"}}, false, BoringLayout::H2012},
  };
  for (const Case& c : cases) {
    // Clears the recorded editions and the staged boring files, so that no case inherits the
    // choice of the one before.
    std::filesystem::remove(root_ / "work" / "VersionKanri.BIN");
    std::filesystem::remove_all(root_ / "work" / "CD" / "BORING");
    engine_.state.CheckKind = c.kind;
    for (const auto& [xml, edition] : c.editions) Edition(xml, edition);
    if (c.stagedBoring) Stage("BORING/BORING.XML");
    EXPECT_EQ(ChooseBoringLayout(engine_), c.layout) << c.kind << " " << c.editions.size();
  }
  // The older layout matches no checker here: its lists give no rows rather than a misparse.
  Raw("BedFile.BIN", 568, 1, {{12, "BED0001.XML"}});
  // The loop ends on a construction case with recorded editions. Both have to be undone to get
  // back to the design set without editions, which chooses Older.
  engine_.state.CheckKind = "D";
  std::filesystem::remove(root_ / "work" / "VersionKanri.BIN");
  EXPECT_TRUE(Data("SGridD4").empty());
  // A construction set of an old management edition: no boring rows and no 地質 sub-tab.
  engine_.state.CheckKind = "C";
  Edition("INDEX_C.XML", "H1606");
  EXPECT_TRUE(Data("SGridC6").empty());
  EXPECT_FALSE(Shown("SGridC6"));
}

TEST_F(CategoryTabsTest, SurveyListsEndWithTheDocuments) {
  engine_.state.CheckKind = "D";
  // Written first on purpose: the rows follow the order of the survey lists, not the order in
  // which the files were made, so this one still comes last.
  Records<shared::SurvFileRecord>("SurvDocFile.BIN", {{1, 1, 1, "SPECP001.PDF"}});
  Records<shared::SurvFileRecord>("Surv_SJN_FNameFile.BIN", {{1, 1, 0, "SUIJUN\\DATA\\SJ1D1001.PDF"}});
  Records<shared::SurvFileRecord>("Surv_KTN_MetaDataFile.BIN", {{1, 2, 1, "KITEN\\META\\KT.XML"}});
  // The path is split after its last backslash: "KITEN\META\KT.XML" gives "KITEN\META\" and
  // "KT.XML". A bare name such as "SPECP001.PDF" leaves the folder cell blank.
  EXPECT_EQ(Data("SGridD5"), (Rows{{"1", "基準点", "メタデータ", "KITEN\\META\\", "KT.XML", "○"},
                                   {"-", "水準", "測量成果", "SUIJUN\\DATA\\", "SJ1D1001.PDF", "×"},
                                   {"1", "ドキュメント", "ドキュメント", "", "SPECP001.PDF", "○"}}));
}

TEST_F(CategoryTabsTest, PhotosRegistersAndOthers) {
  Edition("REGISTER\\REGISTER.XML", "R0203");
  Edition("OTHRS\\OTHRS.XML", "H2005");
  // First texts of 256 bytes place the second at 268 and the file name at 524, in a record of 660
  // bytes.
  Raw("PhotoFile.BIN", 660, 1, {{12, "着工前"}, {268, "全景"}, {524, "P0000001.JPG"}}, 256);
  Raw("Photo1File.BIN", 660, 0, {{12, "位置図"}, {268, ""}, {524, "D0000001.JPG"}}, 256);
  Records<shared::SiryoOrgFileRecord>("RegisterPrePicFile.BIN", {{1, 1, 1, "着工前写真", "", "", "PRE.JPG"}});
  Records<shared::SiryoOrgFileRecord>("RegisterOrgFile.BIN", {{1, 1, 1, "台帳", "", "", "REG.PDF"}});
  Records<shared::SiryoOrgFileRecord>("OthrsOrgFile.BIN", {{1, 1, 0, "種類", "資料", "ORG", "OTH.PDF"}});
  EXPECT_EQ(Data("SGridC3"), (Rows{{"1", "写真ファイル", "着工前", "全景", "P0000001.JPG", "○"},
                                   {"-", "参考図ファイル", "位置図", "", "D0000001.JPG", "×"}}));
  // The pre-work photos come before the register files, each list in its own order.
  EXPECT_EQ(Data("SGridC7"), (Rows{{"1", "着工前写真", "PRE.JPG", "○"}, {"1", "台帳", "REG.PDF", "○"}}));
  // The row takes the first, second and fourth text of the record; the third, "ORG", is not shown.
  EXPECT_EQ(Data("SGridC5"), (Rows{{"-", "種類", "資料", "OTH.PDF", "×"}}));
}

}  // namespace
}  // namespace varnel::mainwin::views
