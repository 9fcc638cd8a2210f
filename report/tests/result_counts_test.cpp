// Counts of the result tabs and the coordinate texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/result_counts.h"

namespace varnel::report {
namespace {

// A row of a result list and the id of its finding.
struct Row {
  std::vector<std::string> cells;
  std::string id;
};

// Starts from the designed holders and replaces the cells of SGrid1, heading row included, so the
// rows of a case have to begin with head.
ReportHolders WithXmlStructure(const std::vector<Row>& rows) {
  ReportHolders h = MakeDesignedHolders();
  GridHolder& grid = *h.frmMain.Find("SGrid1");
  grid.cells.clear();
  for (const Row& row : rows) {
    grid.cells.push_back(row.cells);
    grid.ids.push_back(row.id);
  }
  return h;
}

// The counts go by the severity the catalogue gives each row's id, never by its text.
TEST(ResultCountsTest, CountsFollowTheGrid) {
  const Row head = {{"メディア番号", "ファイル名", "メッセージ"}, ""};
  const std::string error = "CHECKER/NOT_LOADED", notice = "CHECKER/NOTICE";
  struct Case {
    const char* what;
    std::vector<Row> rows;
    // A row with an empty id and the normal-end row add to none of the three. The interrupted row
    // adds to results alone, so one error followed by it gives 2, 1, 0.
    int results, errors, notices;
  } cases[] = {
      {"designed, one empty row", {head, {{"", "", ""}, ""}}, 0, 0, 0},
      {"normal end", {head, {{"【正常】正常に終了しました。", "", ""}, "RUN/NORMAL_END"}}, 0, 0, 0},
      {"one finding", {head, {{"1", "A.XML", "【エラー】x"}, error}}, 1, 1, 0},
      {"error and notice",
       {head, {{"1", "A", "【エラー】x"}, error}, {{"1", "B", "【注意】y"}, notice}, {{"1", "C", "【エラー】z"}, error}},
       3, 2, 1},
      {"a checker's words are not searched", {head, {{"1", "A", "【エラー】【注意】x"}, error}}, 1, 1, 0},
      {"interrupted row counted",
       {head, {{"1", "A", "【エラー】x"}, error}, {{"", "", "処理が中断されました。"}, "RUN/INTERRUPTED"}}, 2, 1, 0},
      {"user row left out", {head, {{"1", "A", "【エラー】x"}, error}, {{"", "", "ユーザにより中止"}, ""}}, 1, 1, 0},
  };
  // Tab 2 takes its counts from SGrid1, the grid WithXmlStructure fills.
  for (const auto& c : cases) {
    const ReportHolders h = WithXmlStructure(c.rows);
    EXPECT_EQ(CountResultRows(h, 2), c.results) << c.what;
    EXPECT_EQ(CountErrorRows(h, 2), c.errors) << c.what;
    EXPECT_EQ(CountCautionRows(h, 2), c.notices) << c.what;
  }
}

// Tab 5 counts the rows of SGridCad. The numbers 0 and 9 must give the same 10 here instead of
// zero or a failure.
TEST(ResultCountsTest, TenFindingsAndTabNumbersOutsideTheRange) {
  ReportHolders h = MakeDesignedHolders();
  GridHolder& cad = *h.frmMain.Find("SGridCad");
  cad.cells.erase(cad.cells.begin() + 1);  // the designed empty row
  // The heading keeps one blank id, so that each id pushed below has the same index as its row;
  // the counts find a row's severity through that id.
  cad.ids.assign(1, "");
  for (int i = 0; i < 10; ++i) {
    cad.cells.push_back({"1", "D.P21", "L", "【エラー】基準に存在しないレイヤ名です。"});
    cad.ids.push_back("LAYER/NAME");
  }
  EXPECT_EQ(CountResultRows(h, 5), 10);
  EXPECT_EQ(CountResultRows(h, 0), 10);
  EXPECT_EQ(CountErrorRows(h, 9), 10);
}

// The last four digits are minutes and seconds and those before them degrees: 1393045 splits into
// 139, 30 and 45, and 353000 into 35, 30 and 00. Blanks around the digits, the full-width one too,
// are ignored. Empty text, 0 and a decimal such as 139.5 read as not stated, whereas 99999999 has
// a text of its own.
TEST(ResultCountsTest, DmsCoordinates) {
  struct Case {
    const char* in;
    const char* out;
    // True only where out is a real coordinate; both substitute texts go with false.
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
