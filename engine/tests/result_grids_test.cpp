#include <gtest/gtest.h>

#include "engine/findings.h"
#include "engine/result_grids.h"
#include "engine_fixture.h"

namespace varnel::engine::testing {
namespace {

using ResultGridsTest = EngineFixture;

TEST_F(ResultGridsTest, EveryGridStartsWithTwoRows) {
  for (std::size_t i = 0; i < kResultGridCount; ++i) EXPECT_EQ(engine_.grids[i].RowCount(), 2u);
  EXPECT_EQ(engine_.grids[kGridElements].ColumnCount(), 6u);
  EXPECT_EQ(engine_.grids[kGridCad].Cell(0, 2), "レイヤ名");
}

TEST_F(ResultGridsTest, LimitAsksOnceThenStopsAt9999) {
  engine_.state.ErrLimit = "20";
  engine_.state.ErrCount = 18;
  AddFileStrcMessage(engine_, "a");
  EXPECT_TRUE(boxes_.empty());
  answer_ = platform::BoxResult::No;
  AddFileStrcMessage(engine_, "b");  // the 20th finding
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "エラーが20件以上発生しました。処理を中断しますか？");
  EXPECT_EQ(engine_.state.ErrLimit, "9999");
  EXPECT_FALSE(engine_.state.CancelFlag);

  engine_.state.ErrCount = 9997;
  AddXmlStrcError(engine_, 1, "PLAN\\PLAN.XML", "x");
  EXPECT_EQ(boxes_.size(), 1u);
  AddXmlStrcError(engine_, 1, "PLAN\\PLAN.XML", "y\r\nz");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "エラーが9999件以上発生しました。処理を中断します。");
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_EQ(engine_.state.StrcErrTbl.back().Msg, "yz");
  EXPECT_EQ(engine_.grids[kGridFileStructure].RowCount(), 3u);
}

TEST_F(ResultGridsTest, AnsweringYesStops) {
  engine_.state.ErrLimit = "1";
  answer_ = platform::BoxResult::Yes;
  AddFileStrcMessage(engine_, "a");
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_EQ(engine_.state.ErrLimit, "1");
}

TEST_F(ResultGridsTest, BatchStopWritesTheReasonWithoutABox) {
  SetBatch(engine_, true);
  engine_.state.ErrCount = 9998;
  AddXmlStrcError(engine_, 1, "A.XML", "m");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")),
            "失敗理由,\"エラーが9999件以上発生しました。処理を中断します。\"\r\n");
}

TEST_F(ResultGridsTest, XmlStructureListHasOneRowPerEntry) {
  for (int i = 0; i < 3; ++i) AddXmlStrcError(engine_, 1, "PLAN\\PLAN.XML", "m" + std::to_string(i));
  ShowXmlStrcErrors(engine_);
  EXPECT_EQ(engine_.grids[kGridXmlStructure].RowCount(), 4u);
  EXPECT_EQ(engine_.grids[kGridXmlStructure].Cell(3, 2), "m2");
  engine_.state.StrcErrTbl.clear();
  ShowXmlStrcErrors(engine_);
  EXPECT_EQ(engine_.grids[kGridXmlStructure].RowCount(), 2u);
}

TEST_F(ResultGridsTest, CountsAndCaptions) {
  auto& g = engine_.grids;
  g[kGridFileStructure].cells = {{"メッセージ"}, {"【エラー】a"}, {"【注意】b"}, {"【エラー】c"}};
  g[kGridXmlStructure].cells = {{"メッセージ"}, {"【正常】正常に終了しました。"}};
  g[kGridPdf].cells = {{"ファイル名", "メッセージ"}, {"A.PDF", "【エラー】x"}, {"", "ユーザによる中断"}};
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
  g[kGridFileStructure].cells = {{"メッセージ"}, {""}};
  EXPECT_EQ(SelectFirstMessageTab(g), 3);
}

TEST_F(ResultGridsTest, StoppedRunMarksEveryListButTheNormalOnes) {
  auto& g = engine_.grids;
  g[kGridFileStructure].cells = {{"メッセージ"}, {"【エラー】a"}};
  g[kGridXmlStructure].cells = {{"メッセージ"}, {"【正常】正常に終了しました。"}};
  MarkInterruptedGrids(g);
  EXPECT_EQ(g[kGridFileStructure].RowCount(), 3u);
  EXPECT_EQ(g[kGridFileStructure].Cell(2, 0), "処理が中断されました。");
  EXPECT_EQ(g[kGridXmlStructure].RowCount(), 2u);
  EXPECT_EQ(g[kGridElements].RowCount(), 2u);
  EXPECT_EQ(g[kGridElements].Cell(1, 4), "処理が中断されました。");
  EXPECT_EQ(g[kGridCad].Cell(1, 3), "処理が中断されました。");
}

TEST_F(ResultGridsTest, FinishingMarksErrorsAndNormalLists) {
  auto& g = engine_.grids;
  engine_.state.TabDone = {true, true, false, false, true};
  g[kGridFileStructure].cells = {{"メッセージ"}, {"a"}, {"【注意】b"}};
  g[kGridXmlStructure].cells = {{"メディア番号", "ファイル名", "メッセージ"}, {"1", "A.XML", "【注意】c"}};
  FinishResultGrids(engine_);
  EXPECT_EQ(g[kGridFileStructure].Cell(1, 0), "【エラー】a");
  EXPECT_EQ(g[kGridFileStructure].Cell(2, 0), "【注意】b");
  EXPECT_EQ(g[kGridXmlStructure].Cell(1, 2), "【エラー】【注意】c");
  EXPECT_EQ(g[kGridElements].ColumnCount(), 1u);
  EXPECT_EQ(g[kGridElements].Cell(1, 0), "");
  EXPECT_EQ(g[kGridCad].Cell(1, 0), "【正常】正常に終了しました。");
  EXPECT_EQ(g[kGridSurveyCad].Cell(1, 0), "【正常】正常に終了しました。");
}

}  // namespace
}  // namespace varnel::engine::testing
