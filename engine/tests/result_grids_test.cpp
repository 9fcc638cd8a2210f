/*
 * Tests the result lists of a run, from the adding of a finding to the marks set at the end.
 * File-structure findings go straight into their grid, while XML構成 findings collect in StrcErrTbl
 * until ShowXmlStrcErrors builds their grid from it. Both kinds count in the shared ErrCount,
 * which is held against ErrLimit and can set CancelFlag. Finishing or interrupting a run then
 * works on the grid rows, by the id stored beside the text.
 */
#include <gtest/gtest.h>

#include "engine/findings.h"
#include "engine/result_grids.h"
#include "engine_fixture.h"

namespace varnel::engine::testing {
namespace {

using ResultGridsTest = EngineFixture;

// A checker's finding of the file-structure list, and of the XML構成 list, in its own words.
void AddFileStrc(Engine& engine, const std::string& text) {
  AddFileStrcFinding(engine, {std::string(ids::kCheckerNotChecked), {text}});
}
void AddXmlStrc(Engine& engine, const char* file, const std::string& text) {
  AddXmlStrcFinding(engine, 1, file, {std::string(ids::kCheckerNotLoaded), {text}});
}

TEST_F(ResultGridsTest, EveryGridStartsWithTwoRows) {
  // The header and a blank row. The first finding takes the blank one, so lists with no finding
  // and with one finding both have two rows.
  for (std::size_t i = 0; i < kResultGridCount; ++i) EXPECT_EQ(engine_.grids[i].RowCount(), 2u);
  EXPECT_EQ(engine_.grids[kGridElements].ColumnCount(), 6u);
  EXPECT_EQ(engine_.grids[kGridCad].Cell(0, 2), "レイヤ名");
}

TEST_F(ResultGridsTest, LimitAsksOnceThenStopsAt9999) {
  engine_.state.ErrLimit = "20";
  // Reaching the limit is enough: "a" makes 19 and stays quiet, "b" makes 20 and asks. No raises
  // the limit to 9999 and the run goes on.
  engine_.state.ErrCount = 18;
  AddFileStrc(engine_, "a");
  EXPECT_TRUE(boxes_.empty());
  answer_ = platform::BoxResult::No;
  AddFileStrc(engine_, "b");  // the 20th finding
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "エラーが20件以上発生しました。処理を中断しますか？");
  EXPECT_EQ(engine_.state.ErrLimit, "9999");
  EXPECT_FALSE(engine_.state.CancelFlag);

  // From 9997, "x" makes 9998 and the next finding 9999, which sets CancelFlag though the answer
  // is still No.
  engine_.state.ErrCount = 9997;
  AddXmlStrc(engine_, "PLAN\\PLAN.XML", "x");
  EXPECT_EQ(boxes_.size(), 1u);
  AddXmlStrc(engine_, "PLAN\\PLAN.XML", "y\r\nz");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "エラーが9999件以上発生しました。処理を中断します。");
  EXPECT_TRUE(engine_.state.CancelFlag);
  // The finding that stops the run is still recorded, with its line break removed.
  EXPECT_EQ(engine_.state.StrcErrTbl.back().Msg, "yz");
  EXPECT_EQ(engine_.grids[kGridFileStructure].RowCount(), 3u);
}

TEST_F(ResultGridsTest, AnsweringYesStops) {
  engine_.state.ErrLimit = "1";
  answer_ = platform::BoxResult::Yes;
  AddFileStrc(engine_, "a");
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_EQ(engine_.state.ErrLimit, "1");
}

TEST_F(ResultGridsTest, BatchStopWritesTheReasonWithoutABox) {
  SetBatch(true);
  engine_.state.ErrCount = 9998;
  AddXmlStrc(engine_, "A.XML", "m");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")),
            "失敗理由,\"エラーが9999件以上発生しました。処理を中断します。\"\r\n");
}

TEST_F(ResultGridsTest, XmlStructureListHasOneRowPerEntry) {
  for (int i = 0; i < 3; ++i) AddXmlStrc(engine_, "PLAN\\PLAN.XML", "m" + std::to_string(i));
  // The grid is built anew from the table: the header and 3 entries make 4 rows, and an emptied
  // table brings back the blank row.
  ShowXmlStrcErrors(engine_);
  EXPECT_EQ(engine_.grids[kGridXmlStructure].RowCount(), 4u);
  EXPECT_EQ(engine_.grids[kGridXmlStructure].Cell(3, 2), "m2");
  engine_.state.StrcErrTbl.clear();
  ShowXmlStrcErrors(engine_);
  EXPECT_EQ(engine_.grids[kGridXmlStructure].RowCount(), 2u);
}

// The counts go by the severity the catalogue gives each row's id, never by the text: a
// checker's words that speak of 【注意】 are still an error.
TEST_F(ResultGridsTest, CountsAndCaptions) {
  auto& g = engine_.grids;
  // Clear takes the header too, so it is added again by hand, with an empty id that is not
  // counted.
  g[kGridFileStructure].Clear();
  g[kGridFileStructure].AddRow({"メッセージ"}, "");
  g[kGridFileStructure].AddRow({"【エラー】a"}, std::string(ids::kEntryMissing));
  g[kGridFileStructure].AddRow({"【注意】b"}, std::string(ids::kUndeclaredFile));
  g[kGridFileStructure].AddRow({"【エラー】【注意】c"}, std::string(ids::kCheckerNotChecked));
  g[kGridXmlStructure].Clear();
  g[kGridXmlStructure].AddRow({"メッセージ"}, "");
  g[kGridXmlStructure].AddRow({"【正常】正常に終了しました。"}, std::string(ids::kNormalEnd));
  g[kGridPdf].Clear();
  g[kGridPdf].AddRow({"ファイル名", "メッセージ"}, "");
  g[kGridPdf].AddRow({"A.PDF", "【エラー】x"}, std::string(ids::kPdfPassword));
  g[kGridPdf].AddRow({"", "ユーザによる中断"}, "");
  // Tabs count from 1 here but from 0 in captions, so tab 4 is captions[3]. The 3 is two errors
  // and one notice, "2 (1)" in the caption; the normal-end row and the PDF row without an id add
  // nothing.
  EXPECT_EQ(GetTabMessageCount(g, 1), 3);
  EXPECT_EQ(GetTabMessageCount(g, 2), 0);
  EXPECT_EQ(GetTabMessageCount(g, 3), 0);
  EXPECT_EQ(GetTabMessageCount(g, 4), 1);
  EXPECT_EQ(GetTabMessageCount(g, 9), GetTabMessageCount(g, 5));
  UpdateTabCaptions(engine_);
  EXPECT_EQ(g.captions[0], "ファイル構成: 2 (1) 件");
  EXPECT_EQ(g.captions[1], "XML構成: 0 (0) 件");
  EXPECT_EQ(g.captions[3], "PDF: 1 (0) 件");
  EXPECT_EQ(SelectFirstMessageTab(g), 0);
  g[kGridFileStructure].Clear();
  // A blank row is no message and neither is the XML list's normal end, so the PDF tab, index 3,
  // now comes first.
  g[kGridFileStructure].cells = {{"メッセージ"}, {""}};
  EXPECT_EQ(SelectFirstMessageTab(g), 3);
}

// The marks of a finished run: 【エラー】 before an error of any list, none before a notice,
// whose text carries its own.
TEST_F(ResultGridsTest, FinishedListsMarkTheErrorsByTheirIds) {
  AddFileStrcFinding(engine_, {std::string(ids::kEntryMissing), {"PLAN"}});
  AddFileStrcFinding(engine_, {std::string(ids::kUndeclaredFile), {"1", "X.TXT"}});
  AddXmlStrc(engine_, "PLAN\\PLAN.XML", "壊れています。");
  ShowXmlStrcErrors(engine_);
  // A finished list without findings gets the normal-end line in its blank row.
  engine_.state.TabDone[kTabPdf] = true;
  FinishResultGrids(engine_);
  const auto& g = engine_.grids;
  EXPECT_EQ(g[kGridFileStructure].Cell(1, 0), "【エラー】PLANがありません。");
  EXPECT_EQ(g[kGridFileStructure].Cell(2, 0),
            "【注意】XMLに記載のないファイルが存在しています。XMLに記載のないファイルはミルドランへは登録されません。"
            "メディア番号1：X.TXT");
  EXPECT_EQ(g[kGridXmlStructure].Cell(1, 2), "【エラー】壊れています。");
  EXPECT_EQ(g[kGridPdf].Cell(1, 0), "【正常】正常に終了しました。");
  EXPECT_EQ(g[kGridPdf].Id(1), ids::kNormalEnd);
}

TEST_F(ResultGridsTest, StoppedRunMarksEveryListButTheNormalOnes) {
  auto& g = engine_.grids;
  g[kGridFileStructure].Clear();
  g[kGridFileStructure].AddRow({"メッセージ"}, "");
  g[kGridFileStructure].AddRow({"【エラー】a"}, std::string(ids::kEntryMissing));
  g[kGridXmlStructure].Clear();
  g[kGridXmlStructure].AddRow({"メッセージ"}, "");
  g[kGridXmlStructure].AddRow({"【正常】正常に終了しました。"}, std::string(ids::kNormalEnd));
  // A list with findings gets one more row, 2 to 3. An untouched list has its blank row filled, in
  // the column of its messages, and stays at 2.
  MarkInterruptedGrids(engine_);
  EXPECT_EQ(g[kGridFileStructure].RowCount(), 3u);
  EXPECT_EQ(g[kGridFileStructure].Cell(2, 0), "処理が中断されました。");
  EXPECT_EQ(g[kGridFileStructure].Id(2), ids::kInterrupted);
  EXPECT_EQ(g[kGridXmlStructure].RowCount(), 2u);
  EXPECT_EQ(g[kGridElements].RowCount(), 2u);
  EXPECT_EQ(g[kGridElements].Cell(1, 4), "処理が中断されました。");
  EXPECT_EQ(g[kGridCad].Cell(1, 3), "処理が中断されました。");
}

}  // namespace
}  // namespace varnel::engine::testing
