#include "mainwin/app/result_grids.h"

#include <gtest/gtest.h>

namespace varnel::mainwin {
namespace {

TEST(ResultGridsTest, LastColumnTakesTheRestOrItsLongestText) {
  // 9 points: round(7.5) is 8 under round-half-to-even.
  EXPECT_EQ(FitLastColumnWidth(200, 780, 10, 9.0), 580);
  EXPECT_EQ(FitLastColumnWidth(200, 780, 100, 9.0), 800);
  // 10 points: round(8.5) is 8 as well.
  EXPECT_EQ(FitLastColumnWidth(0, 100, 20, 10.0), 160);
}

TEST(ResultGridsTest, ColumnLayoutsFollowTheTabs) {
  EXPECT_EQ(ColumnWidths(0, 780, 1), std::vector<int>({770}));
  EXPECT_EQ(ColumnWidths(2, 780, 6), std::vector<int>({100, 100, 100, 100, 370, 0}));
  EXPECT_EQ(ColumnWidths(4, 780, 4), std::vector<int>({100, 100, 100, 680}));
  // The one column of a list without findings, whatever the tab.
  for (std::size_t tab = 0; tab < 6; ++tab) EXPECT_EQ(ColumnWidths(tab, 780, 1), std::vector<int>({770})) << tab;
  EXPECT_EQ(ColumnWidths(2, 5, 1), std::vector<int>({0}));
}

// The result tabs: 130 wide each where the bar leaves room, narrower alike where it does
// not, a caption never cut; captions wider than the bar itself keep their widths (it scrolls).
TEST(ResultGridsTest, TabsShareTheBarUpToTheirDesignWidth) {
  const struct {
    std::vector<int> needed;
    int available;
    std::vector<int> widths;
  } kCases[] = {
      {{100, 90, 80}, 800, {130, 130, 130}},
      {{144, 114, 138, 90, 90, 120}, 788, {144, 126, 138, 126, 126, 126}},
      {{144, 114, 138, 90, 90, 120}, 650, {144, 114, 138, 90, 90, 120}},
      {{200, 60}, 240, {200, 60}},
      {{}, 788, {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(TabWidths(c.needed, c.available), c.widths) << c.available;
}

TEST(ResultGridsTest, XmlStructureExplanations) {
  struct Case {
    std::string message;
    std::string start;
  };
  const std::vector<Case> cases = {
      {"【エラー】業務または工事管理ファイルとこの管理ファイルのDTDバージョンの組合せに誤りがあるか、この管理ファイルに記入されているDTDファイルの名称に誤りがあります。",
       "業務または工事管理ファイルのDTDバージョンと同じ"},
      {"【エラー】BORING\\TEST\\X.XMLはGRNDTST.XMLの試験コードに誤りがあるためチェックを行いません。",
       "GRNDTST.XMLの試験コードの誤りを訂正の上"},
      {"【エラー】要素がありません。", "該当するXMLファイルが対応するDTD"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlStructureExplanation(c.message).rfind(c.start, 0), 0u) << c.message;
}

TEST(ResultGridsTest, RegistrationBlockingRows) {
  const std::vector<engine::TRegChk> rules = {{"D", "INDEX_D.XML", "業務名称", "0"},
                                         {"D", "INDEX_D.XML", "発注者機関コード", "1"}};
  // Level 0 blocks a value too long for its element, by the id of the finding, whatever its text.
  EXPECT_FALSE(IsRegistBlockingRow(rules, "D", "INDEX_D.XML", "<業務名称>", "INDEX_D.XML/440"));
  EXPECT_FALSE(IsRegistBlockingRow(rules, "D", "INDEX_D.XML", "<業務名称>", "ELEMENT/REQUIRED"));
  EXPECT_TRUE(IsRegistBlockingRow(rules, "D", "INDEX_D.XML", "<業務名称>", "ELEMENT/TOO_LONG"));
  EXPECT_TRUE(IsRegistBlockingRow(rules, "D", "INDEX_D.XML", "<発注者機関コード>", "INDEX_D.XML/440"));
  EXPECT_FALSE(IsRegistBlockingRow(rules, "C", "INDEX_D.XML", "<発注者機関コード>", "ELEMENT/TOO_LONG"));
  EXPECT_FALSE(IsRegistBlockingRow(rules, "D", "REPORT\\REPORT.XML", "<業務名称>", "ELEMENT/TOO_LONG"));
}

}  // namespace
}  // namespace varnel::mainwin
