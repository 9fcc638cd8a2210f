// The pages of a printed report as built from the holders and the staging management file:
// which fields each page fills, its type steps and markings, and the visual-check flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "repeat_text.h"
#include "report/overview_items.h"
#include "report/overview_layout.h"
#include "report/report_pages.h"
#include "report/text_fit.h"
#include "temp_folder.h"

namespace varnel::report {
namespace {

using testing::Repeat;

// Holds one set of holders, one input and one temporary work folder per test. A test first edits
// the grids in h_ or the fields of in_, then calls BuildReportPages and reads the finished pages
// by page name and field name.
class ReportPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h_ = MakeDesignedHolders();
    // The input keeps only the address of h_, so edits a test makes to the holders after SetUp
    // still reach the builder.
    in_.holders = &h_;
    in_.checkKind = "C";
    in_.workFolder = dir_.path();
    in_.pageLimit = 100;
    in_.date = {2024, 5, 7};
    // The longitudes are reversed on purpose: west 1393045 reads as 139°30′45″ and lies east of
    // 139°30′00″. The latitudes are in order, 35°40′ above 35°30′. The test of the reversed bounds
    // depends on both pairs.
    WriteIndex("C", "<適用要領基準>土木202602-01</適用要領基準><工事名称>国道改良工事</工事名称><工事番号>0001</工事番号>"
                    "<西側境界座標経度>1393045</西側境界座標経度><東側境界座標経度>1393000</東側境界座標経度>"
                    "<北側境界座標緯度>0354000</北側境界座標緯度><南側境界座標緯度>0353000</南側境界座標緯度>");
  }

  // Writes the management file to CD/ under the work folder. The kind sets the file name, the DTD
  // name and the root element together, and the body goes in unescaped, so it must be well-formed
  // XML. A test that calls this again for kind C targets the same path as SetUp.
  void WriteIndex(const std::string& kind, const std::string& body) {
    const std::string root = kind == "D" ? "gyomudata" : "constdata";
    dir_.Write("CD/INDEX_" + kind + ".XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE " + root +
                                                " SYSTEM \"INDE_" + kind + "06.DTD\">\r\n<" + root + ">" + body +
                                                "</" + root + ">");
  }

  // The pages whose names start with the prefix.
  std::vector<const Page*> Named(const BuiltReport& report, const std::string& prefix) {
    // The pointers lead into report.pages, so the report must be a named variable that outlives
    // them. Passing a temporary would leave them dangling.
    std::vector<const Page*> out;
    for (const Page& p : report.pages) {
      // Matches only at the start of the name: "Frm2" finds Frm21 and Frm22, the numbered pages of
      // one section, in print order.
      if (p.name.rfind(prefix, 0) == 0) out.push_back(&p);
    }
    return out;
  }

  // A missing field gives a marker text holding its name, so the comparison fails with a readable
  // message instead of dereferencing null.
  static std::string Text(const Page& page, const std::string& field) {
    const PageItem* item = page.Field(field);
    return item ? item->text : "<no field " + field + ">";
  }

  testing::TempFolder dir_;
  ReportHolders h_;
  // Declared after h_, so it is destroyed before the holders it points to.
  ReportPagesInput in_;
};

TEST_F(ReportPagesTest, CoverCountsNumbersAndTheCorvTypeStep) {
  // Row 0 is the heading and is not counted. The two 【エラー】 rows and one 【注意】 row below it give the
  // cover's "2(1) 件".
  h_.frmMain.Find("SGridMsg")->cells = {{"メッセージ"}, {"【エラー】a"}, {"【注意】b"}, {"【エラー】c"}};
  // One id per row of cells, in the same order, with an empty id standing for the heading row.
  h_.frmMain.Find("SGridMsg")->ids = {"", "MEDIA/ENTRY_MISSING", "MEDIA/UNDECLARED_FILE", "MEDIA/ENTRY_MISSING"};
  h_.frmYouryo.captions["PanelC1"] = "令和08年02月版で作成されています。";
  h_.frmYouryo.captions["PanelCCORV"] = "Corvata版";
  h_.dlgVer.captions["LabelVer"] = "Version 21.0.0";
  in_.staffName = "山田";
  const BuiltReport report = BuildReportPages(in_);
  ASSERT_TRUE(report.error.empty()) << report.error;
  const Page& cover = report.pages.front();
  EXPECT_EQ(cover.name, "Frm1");
  EXPECT_EQ(Text(cover, "QRLabel2"), "工事名称");
  EXPECT_EQ(Text(cover, "QRRichText1"), "国道改良工事");
  EXPECT_EQ(Text(cover, "QRLabelCode"), "0001");
  EXPECT_EQ(Text(cover, "QRLabel15"), "山田");
  EXPECT_EQ(Text(cover, "QRLabel13"), "2024年5月7日");
  EXPECT_EQ(Text(cover, "QRLabel16"), "2(1) 件");
  EXPECT_EQ(Text(cover, "QRLabel17"), "0(0) 件");
  EXPECT_EQ(Text(cover, "QRLabelC1"), "令和08年02月版で作成されています。");
  EXPECT_EQ(Text(cover, "QRLabel28"), "Version 21.0.0");
  EXPECT_EQ(cover.Field("QRLabelCCORV")->pointSize, 7);  // R0802
  EXPECT_EQ(cover.Field("QRLabel21"), nullptr);          // PDF counts are design work's
  // cover, overview, one message page, management, one totals page
  EXPECT_EQ(report.plan.totalPages, 5);
  // The total is known only after the last section is laid out, yet the cover and every page after
  // it must show the same 5.
  for (const Page& p : report.pages) EXPECT_EQ(Text(p, "Page2"), "5") << p.name;
  // The item is found by its place, third from the end of the cover, so adding or moving items at
  // the end of that template breaks this line. Expanded fills in the page number and total.
  EXPECT_EQ(cover.Expanded(cover.items[cover.items.size() - 3]), "ページ 1 / 5");
}

TEST_F(ReportPagesTest, MessagePagesNumberRowsAcrossPagesAndMarkInterruptedRows) {
  auto& tab1 = h_.frmMain.Find("SGridMsg")->cells;
  tab1 = {{"メッセージ"}};
  // Thirty rows overflow one page. The second page starts at number 27, so a page holds 26 rows;
  // row 30 lands in its fourth place and the fifth stays blank.
  for (int i = 1; i <= 30; ++i) tab1.push_back({"【エラー】" + std::to_string(i)});
  // The last row has a message but no medium or file, as an interrupted check leaves it. It must
  // still be printed, with its other cells empty.
  h_.frmMain.Find("SGrid1")->cells = {{"メディア番号", "ファイル名", "メッセージ"},
                                      {"1", "PLAN\\PLAN.XML", "【エラー】DTD が 違います"},
                                      {"", "", "処理が中断されました。"}};
  // Two values either side of the limit: 39 full-width characters drop to 7 points, 38 stay at 9.
  h_.frmMain.Find("SGrid2")->cells = {{"メディア番号", "ファイル名", "タグ名", "要素内容", "メッセージ", "説明"},
                                      {"1", "INDEX_C.XML", "工事名称", Repeat("あ", 39), "【エラー】長い", ""},
                                      {"1", "INDEX_C.XML", "工事名称", Repeat("あ", 38), "【エラー】長い", ""}};
  h_.frmMain.Find("SGridCad")->cells = {{"メディア番号", "ファイル名", "レイヤ名", "メッセージ"},
                                        {"1", Repeat("F", 40), "L", "【エラー】x"},
                                        {"1", Repeat("F", 10), "L", "【エラー】y"}};
  // The same length of file name that shrinks to 5 points on the CAD page stays at 9 here, so the
  // two pages must not share one shrinking rule.
  h_.frmMain.Find("SGridSvyCad")->cells = {{"メディア番号", "ファイル名", "レイヤ名", "メッセージ"},
                                           {"1", Repeat("S", 40), "L", "【エラー】z"},
                                           {"", "", "", "処理が中断されました。"}};
  const BuiltReport report = BuildReportPages(in_);
  const auto tab1Pages = Named(report, "Frm2");
  ASSERT_EQ(tab1Pages.size(), 2u);
  EXPECT_EQ(Text(*tab1Pages[0], "NoLabel1"), "1");
  EXPECT_EQ(Text(*tab1Pages[1], "NoLabel1"), "27");
  EXPECT_EQ(Text(*tab1Pages[1], "ContentsLabel4"), "【エラー】30");
  EXPECT_EQ(Text(*tab1Pages[1], "NoLabel5"), "");

  const auto tab2 = Named(report, "Frm3");
  ASSERT_EQ(tab2.size(), 1u);
  EXPECT_EQ(Text(*tab2[0], "MsgRText1"), "【エラー】DTD　が　違います");
  EXPECT_EQ(Text(*tab2[0], "MsgRText2"), "処理が中断されました。");
  EXPECT_EQ(Text(*tab2[0], "MediaLabel2"), "");

  const auto tab3 = Named(report, "Frm4");
  ASSERT_EQ(tab3.size(), 1u);
  EXPECT_EQ(tab3[0]->Field("ElmContentRText1")->pointSize, 7);
  EXPECT_EQ(tab3[0]->Field("ElmContentRText2")->pointSize, 9);

  const auto cad = Named(report, "Frm6");
  ASSERT_EQ(cad.size(), 1u);
  EXPECT_EQ(cad[0]->Field("FNameLabel1")->pointSize, 5);
  EXPECT_EQ(cad[0]->Field("FNameLabel2")->pointSize, 9);

  const auto survey = Named(report, "Frm7");
  ASSERT_EQ(survey.size(), 1u);
  EXPECT_EQ(survey[0]->Field("FNameLabel1")->pointSize, 9);
  // The interrupted row keeps its running number although its medium cell is empty.
  EXPECT_EQ(Text(*survey[0], "NoLabel2"), "2");
  EXPECT_EQ(Text(*survey[0], "MsgRText2"), "処理が中断されました。");
  EXPECT_EQ(Text(*survey[0], "MNoLabel2"), "");
}

TEST_F(ReportPagesTest, ReversedBoundsAreRedWithAMarkAndAMissingMapLeavesTheFrameEmpty) {
  // Without the cover and the overview, the management page comes first, which is why front() is
  // used below.
  in_.selection = ReportSelection::TotalsOnly;
  h_.frmSyukei.Find("SGrid1")->cells = {{"管理ファイル名", "有無"}, {"台帳", "－"}, {"その他", "○"}, {"", ""}};
  const BuiltReport report = BuildReportPages(in_);
  const Page& page = report.pages.front();
  EXPECT_EQ(page.name, "FrmSyukeiC1");
  EXPECT_EQ(Text(page, "Presence01"), "－");
  EXPECT_EQ(Text(page, "Presence02"), "○");
  // Both longitudes turn red when west exceeds east, and the value also gets the ※ mark. The
  // latitudes, being in order, stay black and unmarked.
  EXPECT_EQ(Text(page, "West"), "※139°30′45″");
  EXPECT_EQ(page.Field("West")->color, kRed);
  EXPECT_EQ(page.Field("East")->color, kRed);
  EXPECT_EQ(Text(page, "North"), "035°40′00″");
  EXPECT_EQ(page.Field("North")->color, kBlack);
  EXPECT_TRUE(page.Field("MapImage")->imageFile.empty());
  // The first build ran without this file and left the frame empty. Two bytes are enough here,
  // because the builder only has to name the picture, not decode it.
  dir_.Write("map.bmp", "BM");
  EXPECT_FALSE(BuildReportPages(in_).pages.front().Field("MapImage")->imageFile.empty());
}

TEST_F(ReportPagesTest, TotalsColumnsFollowTheMediaCount) {
  in_.selection = ReportSelection::TotalsOnly;
  auto& grid = h_.frmSyukei.Find("SGrid2")->cells;
  // The grid keeps six media in every case; only mediaTotal changes, so the columns must follow
  // that number and not the width of the grid.
  grid = {{"フォルダ名", "1", "2", "3", "4", "5", "6", "合計"}, {"台帳フォルダ(REGISTER)", "1", "2", "3", "4", "5", "6", "21"}};
  // One medium needs a single column and no total. Several media need one column each plus the
  // total, six to a page: 5 media make 6 columns on one page, 6 media make 7 and push the total to
  // a second page.
  const struct {
    int media;
    std::vector<std::vector<std::string>> heads;  // per totals page, Head1..Head6
  } kCases[] = {
      {1, {{"ファイル数※", "", "", "", "", ""}}},
      {5, {{"メディア番号1※", "メディア番号2※", "メディア番号3※", "メディア番号4※", "メディア番号5※", "合計"}}},
      {6, {{"メディア番号1※", "メディア番号2※", "メディア番号3※", "メディア番号4※", "メディア番号5※", ""},
           {"メディア番号6※", "合計", "", "", "", ""}}},
  };
  for (const auto& c : kCases) {
    in_.mediaTotal = c.media;
    const BuiltReport report = BuildReportPages(in_);
    const auto pages = Named(report, "FrmSyukeiC2");
    ASSERT_EQ(pages.size(), c.heads.size()) << c.media;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (int col = 1; col <= 6; ++col) {
        const PageItem* head = pages[p]->Field(FieldName("Head", col));
        EXPECT_EQ(head->text, c.heads[p][static_cast<std::size_t>(col - 1)]) << c.media << " page " << p << " col " << col;
        // A column without a heading must not leave an empty frame on the page.
        EXPECT_EQ(head->border, !head->text.empty());
      }
    }
    if (c.media == 6) {
      // On the second page, column 1 continues with the sixth medium and column 2 holds the total,
      // 1+2+3+4+5+6 = 21.
      EXPECT_EQ(Text(*pages[1], "Count1_01"), "6");
      EXPECT_EQ(Text(*pages[1], "Count2_01"), "21");
    }
  }
}

TEST_F(ReportPagesTest, PresencePagesCutHyphenateAndShrink) {
  in_.selection = ReportSelection::TotalsOnly;
  h_.frmSyukei.Find("SGridC1")->cells = {{"メディア番号", "打合せ簿名称", "ファイル名", "有無"},
                                         {"1", "協議-第1回", "MEET0001.PDF", "○"},
                                         {"", "", "", ""}};
  auto& drawings = h_.frmSyukei.Find("SGridC4")->cells;
  drawings = {{"メディア番号", "図面種類", "図面名", "ファイル名", "有無"}};
  // Only the second row's file name has 41 characters, the others 40, which puts the two side by
  // side at the limit: 40 stay at 9 points and 41 drop to 6. Nineteen rows are one more than a
  // page holds, so the last one opens a second page.
  for (int i = 1; i <= 19; ++i) drawings.push_back({"1", "完成図", Repeat("図", 40), Repeat("D", 40 + (i == 2)), "○"});
  drawings.push_back({"", "", "", "", ""});
  const BuiltReport report = BuildReportPages(in_);
  const auto meet = Named(report, "FrmC1");
  ASSERT_EQ(meet.size(), 1u);
  EXPECT_EQ(Text(*meet[0], "Cell2_1"), "協議－第1回");
  const auto draw = Named(report, "FrmC4");
  ASSERT_EQ(draw.size(), 2u);
  // The name of 40 double-byte characters is cut to 37 whole ones, 74 bytes in CP932, before the
  // dots.
  EXPECT_EQ(Text(*draw[0], "Cell3_1"), Repeat("図", 37) + "...");
  EXPECT_EQ(draw[0]->Field("Cell4_1")->pointSize, 9);
  EXPECT_EQ(draw[0]->Field("Cell4_2")->pointSize, 6);
  EXPECT_EQ(Text(*draw[1], "Cell1_1"), "1");
  EXPECT_EQ(Text(*draw[1], "Cell1_2"), "");
  // Print order of kind C: C7, C5, C2, C1, C4 ...; numbered on from the totals page.
  EXPECT_EQ(meet[0]->name, "FrmC11");
  // Management is page 1 and totals page 2. Sections without rows take no number, so C1 is page 3
  // and the two C4 pages are 4 and 5.
  EXPECT_EQ(Text(*meet[0], "Page1"), "3");
  EXPECT_EQ(Text(*draw[1], "Page1"), "5");
}

// Every line of an overview value is printed inside its row: the box draws the lines it
// was sized for, at the pitch of its height, and a line wider than the box wraps.
TEST_F(ReportPagesTest, EveryLineOfAnOverviewValueIsPrintedInsideItsRow) {
  // One line of 182 characters without a break, so it can only be split by the width of the box.
  const std::string wide = Repeat("工", 182);
  for (const int n : {1, 16, 30, 40, 100}) {
    std::string content;
    for (int i = 1; i <= n; ++i) content += (i > 1 ? "\r\n" : "") + std::to_string(i) + "行目";
    if (n == 1) content = wide;
    WriteIndex("C", "<工事名称>国道改良工事</工事名称><工事内容>" + content + "</工事内容>");
    const BuiltReport report = BuildReportPages(in_);
    ASSERT_TRUE(report.error.empty()) << report.error;
    std::vector<std::string> printed;
    for (const Page* page : Named(report, "FrmIndexC")) {
      for (const PageItem& item : page->items) {
        // A value continued on another page keeps its whole content as text there, while lines
        // holds just the part drawn. Comparing text therefore finds every part of the value.
        if (!item.name.starts_with("Value") || item.text != content) continue;
        printed.insert(printed.end(), item.lines.begin(), item.lines.end());
        // The first line takes the height of its type and each further line one pitch, so n lines
        // need EmOf + (n - 1) × pitch.
        const double drawn = EmOf(item.pointSize) + item.linePitch * static_cast<double>(item.lines.size() - 1);
        EXPECT_LE(drawn, item.rect.h) << n;
        EXPECT_LE(item.rect.y + item.rect.h, kOverviewRowLimit) << n;
        for (const std::string& line : item.lines) {
          EXPECT_LE(TextWidth(line, item.pointSize) + 2 * kCellPadX, item.rect.w) << n << " " << line;
        }
      }
    }
    // Joining the printed lines in page order and comparing them with the source shows a line that
    // was lost, repeated or moved at a page break.
    std::string joined;
    for (const std::string& line : printed) joined += (joined.empty() ? "" : "\r\n") + line;
    if (n == 1) {
      ASSERT_EQ(printed.size(), 4u);
      // Wrapping adds no characters, so the four pieces must join directly into the original.
      EXPECT_EQ(printed[0] + printed[1] + printed[2] + printed[3], wide);
    } else {
      EXPECT_EQ(joined, content) << n;
    }
  }
}

// A message of several lines keeps room above, below and beside it inside its row: its type
// is set smaller until every line fits, and nothing of it is cut.
TEST_F(ReportPagesTest, MessageBoxesKeepTheirPaddingAndEveryWord) {
  // 5 + 9 × 15 = 140 full-width characters with no blank or line break, far too long for one line
  // of the message box.
  const std::string message = "【エラー】" + Repeat("レイヤ名が基準に存在しません。", 9);
  h_.frmMain.Find("SGridCad")->cells = {{"メディア番号", "ファイル名", "レイヤ名", "メッセージ"},
                                        {"1", "D0ST001Z.P21", Repeat("LAYER-", 20), message}};
  h_.frmMain.Find("SGrid1")->cells = {{"メディア番号", "ファイル名", "メッセージ"}, {"1", "PLAN\\PLAN.XML", message}};
  const BuiltReport report = BuildReportPages(in_);
  int boxes = 0;
  for (const Page& page : report.pages) {
    for (const PageItem& item : page.items) {
      // Overview values are left out because they follow their own row rule, tested above; boxes
      // with no lines have nothing to measure.
      if (!item.multiLine || item.lines.empty() || item.name.starts_with("Value")) continue;
      ++boxes;
      const double drawn = EmOf(item.pointSize) + item.linePitch * static_cast<double>(item.lines.size() - 1);
      // Unlike the overview check, this one also demands the padding above and below the text.
      EXPECT_LE(drawn + 2 * kCellPadY, item.rect.h) << page.name << " " << item.name;
      std::string joined;
      for (const std::string& line : item.lines) {
        EXPECT_LE(TextWidth(line, item.pointSize) + 2 * kCellPadX, item.rect.w) << page.name << " " << line;
        joined += line;
      }
      if (item.name == "MsgRText1" && page.name == "Frm61") {
        EXPECT_EQ(joined, message);
      }
    }
  }
  // Guards against a loop that passes because it skipped everything.
  EXPECT_GT(boxes, 3);
  const auto cad = Named(report, "Frm6");
  ASSERT_EQ(cad.size(), 1u);
  // At least three lines and a size below 9 points prove that this message really went through the
  // shrinking, not just that it fitted.
  EXPECT_GE(cad[0]->Field("MsgRText1")->lines.size(), 3u);
  EXPECT_LT(cad[0]->Field("MsgRText1")->pointSize, 9);
}

TEST(VisualCheckFlagsTest, TheItemTheEditionLeavesOutCountsAsConfirmed) {
  const int off = SwitchedOffItem(false, shared::Edition::Parse("R0303"));
  EXPECT_EQ(off, 23);
  // The window supplies 25 ticks for 26 items. The left-out item 23 is inserted as true, and the
  // ticks from 23 on move up by one.
  const std::vector<bool> flags = VisualCheckFlags(false, off, std::vector<bool>(25, true));
  ASSERT_EQ(flags.size(), 26u);
  EXPECT_EQ(flags, std::vector<bool>(26, true));
  std::vector<bool> ticks(25, true);
  ticks[23] = false;  // the window's row 24 is 受注者名(請負者名), item 24
  const std::vector<bool> partial = VisualCheckFlags(false, off, ticks);
  // The false tick 23 must show up at item 24. If it landed on item 23, the user would be refused
  // over an item the window never offers.
  EXPECT_TRUE(partial[23]);
  EXPECT_FALSE(partial[24]);
  EXPECT_EQ(VisualCheckRefusal("山田", partial), "受注者チェック欄がチェックされていない箇所があります。");
  // A missing name is refused even when every item is confirmed.
  EXPECT_EQ(VisualCheckRefusal("", flags), "担当者が入力されていません。");
  EXPECT_EQ(VisualCheckRefusal("山田", flags), "");
  // -1 means that the edition leaves nothing out. The first argument picks the item list, and each
  // list stops leaving its item out at a different edition: R0403 still drops item 16 from the
  // second list but nothing from the first.
  EXPECT_EQ(SwitchedOffItem(false, shared::Edition::Parse("R0403")), -1);
  EXPECT_EQ(SwitchedOffItem(true, shared::Edition::Parse("R0403")), 16);
  EXPECT_EQ(SwitchedOffItem(true, shared::Edition::Parse("R0503")), -1);
  EXPECT_EQ(VisualCheckFlags(true, 16, std::vector<bool>(22, true)).size(), 23u);
}

// The number in the DTD's file name decides the word: 04 gives the older one, 07 the newer, and 03
// gives an empty text, which callers must expect.
TEST(ContractorWordTest, TheDtdNamesTheWord) {
  EXPECT_EQ(ContractorWordOf("INDE_C04.DTD"), "請負者");
  EXPECT_EQ(ContractorWordOf("INDE_C07.DTD"), "受注者");
  EXPECT_EQ(ContractorWordOf("INDE_C03.DTD"), "");
}

}  // namespace
}  // namespace varnel::report
