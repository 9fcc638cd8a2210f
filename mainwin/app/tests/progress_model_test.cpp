/*
 * Feeds comma-separated progress texts to a ProgressModel and reads back its three lines, its bar,
 * the boxes it raised and the stop atom. The model reaches the run only through the callbacks of
 * its link, which RunFake backs with plain fields, so a test sets the limit beforehand and
 * inspects it afterwards. Texts enter directly through SetPluginProgress or as raw bytes through
 * HandleCopyData. Answers to the boxes have to be queued before the text or the call that asks.
 */
#include "mainwin/app/progress_model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "message_capture.h"
#include "platform/atoms.h"

namespace varnel::mainwin {
namespace {

using platform::BoxResult;

// The callbacks from Link() hold a pointer to this object, so it must outlive the model and stay
// where it is. The fixture owns it, and each model is a local of its test.
struct RunFake {
  std::string errLimit = "20";
  bool cancel = false;
  bool batch = false;
  std::vector<std::string> reasons;

  // The callbacks are matched by position. The limit setter and the reason recorder take the same
  // argument, so swapping those two would still compile.
  ProgressRunLink Link() {
    return {[this] { return errLimit; }, [this](const std::string& l) { errLimit = l; }, [this] { cancel = true; },
            [this] { return batch; }, [this](const std::string& r) { reasons.push_back(r); }};
  }
};

class ProgressModelTest : public ::testing::Test {
 protected:
  // The atom is kept outside the model, so one left by an earlier test would make StopAtom() true
  // here.
  void SetUp() override { platform::ClearStopAtom(); }
  void TearDown() override { platform::ClearStopAtom(); }
  bool StopAtom() const { return platform::FindAtom(platform::kStopAtomName) != 0; }

  RunFake run;
  varnel::platform::testing::MessageCapture boxes;
};

TEST_F(ProgressModelTest, ProgressTextSetsLinesAndBar) {
  ProgressModel model(run.Link());
  model.SetPluginProgress("チェック中,PHOTO\\PHOTO.XML,,0,57");
  EXPECT_EQ(model.Lines().line1, "チェック中");
  EXPECT_EQ(model.Lines().line2, "PHOTO\\PHOTO.XML");
  EXPECT_EQ(model.Lines().line3, "");
  EXPECT_EQ(model.Lines().barPosition, 0);
  EXPECT_EQ(model.Lines().barMaximum, 57);
  // A fourth field of 1 advances the bar by one for each text: 0, then 1, then 2.
  model.SetPluginProgress("チェック中,PHOTO\\PHOTO.XML,写真ファイル名,1,57");
  model.SetPluginProgress("チェック中,PHOTO\\PHOTO.XML,撮影年月日,1,57");
  EXPECT_EQ(model.Lines().line3, "撮影年月日");
  EXPECT_EQ(model.Lines().barPosition, 2);
  // A text that stands for the steps since the last one shown moves the bar by their count.
  model.SetPluginProgress("チェック中,PHOTO\\PHOTO.XML,撮影箇所,5,57");
  EXPECT_EQ(model.Lines().barPosition, 7);
  EXPECT_TRUE(boxes.texts.empty());
}

// Texts are split by the comma-text rule, whether or not they hold quotes or blanks.
TEST_F(ProgressModelTest, ProgressTextFieldsFollowTheCommaTextRule) {
  struct Case {
    const char* text;
    const char* line1;
    const char* line2;
    const char* line3;
    int barMaximum;  // -1: the text counts a step
  };
  // A fourth field that is 0, empty or missing starts the bar afresh, with a missing or
  // non-numeric maximum taken as 0. In "A B,C,D,0,7" the extra split makes D the fourth field,
  // which counts as one step.
  const Case cases[] = {
      {"A,B,C,0,7", "A", "B", "C", 7},
      {"A,B,C,1,7", "A", "B", "C", -1},
      {"", "", "", "", 0},
      {",", "", "", "", 0},
      {"A,,", "A", "", "", 0},
      {"A,B", "A", "B", "", 0},
      {"A,B,C,0,x", "A", "B", "C", 0},
      {"A,B,C,0,7,extra", "A", "B", "C", 7},
      {"A B,C,D,0,7", "A", "B", "C", -1},             // a blank separates too
      {"A, B ,C,0,7", "A", "B", "C", 7},
      {"A,\"B,\"\"b\"\"\",C,0,7", "A", "B,\"b\"", "C", 7},
      {"A,B,\"\",0,3", "A", "B", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ProgressModel model(run.Link());
    // Leaves the bar at 0 of 99, so a counted step shows as 1 of 99 and a fresh start shows the
    // case's own maximum.
    model.SetPluginProgress("X,Y,Z,0,99");
    model.SetPluginProgress(c.text);
    EXPECT_EQ(model.Lines().line1, c.line1);
    EXPECT_EQ(model.Lines().line2, c.line2);
    EXPECT_EQ(model.Lines().line3, c.line3);
    if (c.barMaximum < 0) {
      EXPECT_EQ(model.Lines().barPosition, 1);
      EXPECT_EQ(model.Lines().barMaximum, 99);
    } else {
      EXPECT_EQ(model.Lines().barPosition, 0);
      EXPECT_EQ(model.Lines().barMaximum, c.barMaximum);
    }
  }
}

TEST_F(ProgressModelTest, StopNoticeAnsweredNoGoesOnAtNoLimit) {
  ProgressModel model(run.Link());
  model.SetPluginProgress("チェック中,A.XML,,0,10");
  boxes.answers.push_back(BoxResult::No);
  model.SetPluginProgress("中止,20,\"\",0,0");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "エラーが20件以上発生しました。処理を中断しますか？");
  EXPECT_EQ(model.Lines().line1, "中止");
  EXPECT_EQ(model.Lines().line2, "20");
  EXPECT_EQ(model.Lines().line3, "");
  // The notice also passes through as an ordinary progress text: its fourth and fifth fields
  // replace the earlier maximum of 10 with 0.
  EXPECT_EQ(model.Lines().barMaximum, 0);
  EXPECT_FALSE(StopAtom());
  EXPECT_EQ(run.errLimit, "9999");
  EXPECT_FALSE(run.cancel);
}

TEST_F(ProgressModelTest, StopNoticeAnsweredYesRaisesTheAtomOnce) {
  ProgressModel model(run.Link());
  boxes.answers = {BoxResult::Yes, BoxResult::Yes};
  model.SetPluginProgress("中止,20,\"\",0,0");
  model.SetPluginProgress("中止,20,\"\",0,0");
  EXPECT_TRUE(StopAtom());
  // One consumer removes it: no second reference outlives the plug-in.
  platform::DeleteAtom(platform::FindAtom(platform::kStopAtomName));
  // Had both notices added a reference, this one delete would leave the atom findable.
  EXPECT_FALSE(StopAtom());
  EXPECT_FALSE(run.cancel);
}

TEST_F(ProgressModelTest, StopNoticeAtNoLimitStopsWithoutAsking) {
  run.errLimit = "9999";
  // In a batch run the text of the box is also recorded as the reason for stopping.
  run.batch = true;
  ProgressModel model(run.Link());
  model.SetPluginProgress("中止,9999,\"\",0,0");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "エラーが9999件以上発生しました。処理を中断します。");
  EXPECT_TRUE(StopAtom());
  EXPECT_EQ(run.reasons, std::vector<std::string>({"エラーが9999件以上発生しました。処理を中断します。"}));
}

TEST_F(ProgressModelTest, CopyDataIsBoundedAndFiltered) {
  ProgressModel model(run.Link());
  const std::string text = "チェック中,B.XML,要素,0,5";
  EXPECT_EQ(model.HandleCopyData({kProgressCopyDataId, text.c_str(), text.size() + 1}), 1);
  EXPECT_EQ(model.Lines().barMaximum, 5);
  // Another identifier is not a progress message.
  const std::string other = "X,Y,Z,0,99";
  EXPECT_EQ(model.HandleCopyData({1234, other.c_str(), other.size() + 1}), 0);
  EXPECT_EQ(model.Lines().line1, "チェック中");
  // Without a NUL the size bounds the text.
  char raw[16];
  std::memcpy(raw, "AB,CD,EF,0,7XXXX", 16);
  // Twelve bytes end right after the 7. Reading on would make the last field "7XXXX", which is no
  // number.
  EXPECT_EQ(model.HandleCopyData({kProgressCopyDataId, raw, 12}), 1);
  EXPECT_EQ(model.Lines().line3, "EF");
  EXPECT_EQ(model.Lines().barMaximum, 7);
}

TEST_F(ProgressModelTest, GarbageTextsNeverThrow) {
  ProgressModel model(run.Link());
  // One model takes all the texts in turn, and even the maximum of -5 must not leave a negative
  // one.
  const std::vector<std::string> texts = {"", "abc", ",,,", "a,b,c,0,xyz", "a,b,c,0,-5", "\"unclosed,b"};
  for (const std::string& t : texts) {
    EXPECT_NO_THROW(model.HandleCopyData({kProgressCopyDataId, t.c_str(), t.size()})) << t;
    EXPECT_GE(model.Lines().barMaximum, 0) << t;
  }
  // A null pointer counts as an empty text whatever size is claimed: the message is accepted and
  // the lines are cleared.
  EXPECT_EQ(model.HandleCopyData({kProgressCopyDataId, nullptr, 40}), 1);
  EXPECT_EQ(model.Lines().line1, "");
}

TEST_F(ProgressModelTest, CancelButtonAsksFirst) {
  ProgressModel model(run.Link());
  boxes.answers.push_back(BoxResult::No);
  model.AskToCancel();
  EXPECT_FALSE(run.cancel);
  EXPECT_FALSE(StopAtom());
  boxes.answers.push_back(BoxResult::Yes);
  model.AskToCancel();
  EXPECT_EQ(boxes.texts.back(), "処理を中止してよろしいですか？");
  // Yes here both cancels the run and raises the atom, whereas Yes to the stop notice raises only
  // the atom.
  EXPECT_TRUE(run.cancel);
  EXPECT_TRUE(StopAtom());
}

}  // namespace
}  // namespace varnel::mainwin
