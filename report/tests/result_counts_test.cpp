// Counts of the result tabs and the coordinate texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/result_counts.h"

namespace varnel::report {
namespace {

using Rows = std::vector<std::vector<std::string>>;

ReportHolders WithXmlStructure(Rows rows) {
  ReportHolders h = MakeDesignedHolders();
  h.frmMain.Find("SGrid1")->cells = std::move(rows);
  return h;
}

TEST(ResultCountsTest, CountsFollowTheGrid) {
  const std::vector<std::string> head = {"メディア番号", "ファイル名", "メッセージ"};
  struct Case {
    const char* what;
    Rows rows;
    int results, errors, notices;
  } cases[] = {
      {"designed, one empty row", {head, {"", "", ""}}, 0, 0, 0},
      {"normal end", {head, {"【正常】正常に終了しました。", "", ""}}, 0, 0, 0},
      {"one finding", {head, {"1", "A.XML", "【エラー】x"}}, 1, 1, 0},
      {"error and notice",
       {head, {"1", "A", "【エラー】x"}, {"1", "B", "【注意】y"}, {"1", "C", "【エラー】z"}},
       3, 2, 1},
      {"interrupted row counted", {head, {"1", "A", "【エラー】x"}, {"", "", "処理が中断されました。"}}, 2, 1, 0},
      {"user row left out", {head, {"1", "A", "【エラー】x"}, {"", "", "ユーザにより中止"}}, 1, 1, 0},
  };
  for (const auto& c : cases) {
    const ReportHolders h = WithXmlStructure(c.rows);
    EXPECT_EQ(CountResultRows(h, 2), c.results) << c.what;
    EXPECT_EQ(CountErrorRows(h, 2), c.errors) << c.what;
    EXPECT_EQ(CountCautionRows(h, 2), c.notices) << c.what;
  }
}

TEST(ResultCountsTest, TenFindingsAndTabNumbersOutsideTheRange) {
  ReportHolders h = MakeDesignedHolders();
  auto& cad = h.frmMain.Find("SGridCad")->cells;
  for (int i = 0; i < 10; ++i) cad.push_back({"1", "D.P21", "L", "【エラー】"});
  cad.erase(cad.begin() + 1);  // the designed empty row
  EXPECT_EQ(CountResultRows(h, 5), 10);
  EXPECT_EQ(CountResultRows(h, 0), 10);
  EXPECT_EQ(CountErrorRows(h, 9), 10);
  EXPECT_EQ(MessageColumnOfTab(3), 4);
}

TEST(ResultCountsTest, DmsCoordinates) {
  struct Case {
    const char* in;
    const char* out;
    bool given;
  } cases[] = {
      {"1393045", "139°30′45″", true}, {"353000", "35°30′00″", true}, {" 1393045　", "139°30′45″", true},
      {"0", "記載されてない", false},   {"", "記載されてない", false},  {"99999999", "該当なし", false},
      {"139.5", "記載されてない", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDmsCoordinate(c.in), c.out) << c.in;
    EXPECT_EQ(IsCoordinateGiven(c.in), c.given) << c.in;
  }
}

}  // namespace
}  // namespace varnel::report
