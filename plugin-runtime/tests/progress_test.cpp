#include "runtime/progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/atoms.h"
#include "runtime/call_context.h"
#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::ClearStopAtom;
using testing::ProgressWindow;

TEST(ProgressText, FiveFieldsWithTheThirdQuotedOnRequest) {
  EXPECT_EQ(ProgressText("チェック中", "PHOTO\\PHOTO.XML", "", 0, 57), "チェック中,PHOTO\\PHOTO.XML,,0,57");
  EXPECT_EQ(ProgressText("中止", "20", "", 0, 0, true), "中止,20,\"\",0,0");
}

TEST(Progress, SendsUtf8WithNulToTheCaptionedWindow) {
  ClearStopAtom();
  ProgressWindow window("AnyClass");
  EXPECT_FALSE(SendProgress("チェック中", "A.XML", "要素", 1, 3));
  ASSERT_EQ(window.texts.size(), 1u);
  EXPECT_EQ(window.texts[0], "チェック中,A.XML,要素,1,3");
  EXPECT_EQ(window.ids[0], kProgressCopyDataId);
  EXPECT_EQ(window.sizes[0], std::string("チェック中,A.XML,要素,1,3").size() + 1);
}

TEST(Progress, NoWindowIsNoFailure) {
  ClearStopAtom();
  EXPECT_FALSE(SendProgress("チェック中", "A.XML", "", 0, 0));
  SendStopNotice("3");
}

TEST(Progress, StopAtomIsTakenOnceAndTheMessageStillGoesOut) {
  ClearStopAtom();
  ProgressWindow window;
  platform::AddAtom("stop");
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.SendProgress("チェック中", "A.XML", "X", 1, 2);
  EXPECT_TRUE(ctx.abort);
  EXPECT_EQ(window.texts.size(), 1u);
  EXPECT_EQ(platform::FindAtom("stop"), 0);
  // A second step finds nothing; the flag stays.
  EXPECT_FALSE(SendProgress("チェック中", "A.XML", "Y", 1, 2));
  EXPECT_TRUE(ctx.abort);
}

// An unattended job's window shows no text: the steps send nothing and still poll the signal,
// and the stop notice still reaches it.
TEST(Progress, AWindowThatShowsNoTextGetsNoStepsButTheStopNotice) {
  ClearStopAtom();
  ProgressWindow window;
  window.SetTextShowing({.shown = false});
  EXPECT_FALSE(SendProgress("チェック中", "A.XML", "", 0, 2));
  EXPECT_FALSE(SendProgress("チェック中", "A.XML", "X", 1, 2));
  platform::AddAtom("stop");
  EXPECT_TRUE(SendProgress("チェック中", "A.XML", "Y", 1, 2));
  EXPECT_EQ(platform::FindAtom("stop"), 0);
  EXPECT_TRUE(window.texts.empty());
  SendStopNotice("20");
  EXPECT_EQ(window.texts, (std::vector<std::string>{"中止,20,\"\",0,0"}));
}

// A dialog painted at a pace gets a pass's opening at once and no more than one step text per
// interval, which counts the steps since the text before.
TEST(Progress, APacedWindowGetsOneTextForTheStepsBetween) {
  ClearStopAtom();
  ProgressWindow window;
  window.SetTextShowing({.shown = true, .interval = std::chrono::hours(1)});
  SendProgress("チェック中", "A.XML", "", 0, 9);
  for (const char* name : {"A", "B", "C"}) SendProgress("チェック中", "A.XML", name, 1, 9);
  EXPECT_EQ(window.texts, (std::vector<std::string>{"チェック中,A.XML,,0,9"}));
  window.SetTextShowing({.shown = true});  // every text: the steps held back go with the next
  SendProgress("チェック中", "A.XML", "D", 1, 9);
  SendProgress("チェック中", "A.XML", "", 0, 4);  // a new pass: nothing is carried over
  EXPECT_EQ(window.texts, (std::vector<std::string>{"チェック中,A.XML,,0,9", "チェック中,A.XML,D,4,9",
                                                    "チェック中,A.XML,,0,4"}));
}

TEST(Progress, StopNoticeGoesToTheDialogClassOnly) {
  ClearStopAtom();
  ProgressWindow other("OtherClass");
  SendStopNotice("20");
  EXPECT_TRUE(other.texts.empty());
  ProgressWindow dialog;
  SendStopNotice("20");
  ASSERT_EQ(dialog.texts.size(), 1u);
  EXPECT_EQ(dialog.texts[0], "中止,20,\"\",0,0");
}


// Each call paces its texts afresh, as a plug-in loaded for it would: the first step of
// a call goes out whenever the call before sent its last.
TEST(Progress, EachCallPacesAfresh) {
  ClearStopAtom();
  ProgressWindow window;
  window.SetTextShowing({.shown = true, .interval = std::chrono::hours(1)});
  for (int call = 0; call < 2; ++call) {
    const CallContext ctx(PolicyOf(RuntimeEdition::H2005));
    SendProgress("チェック中", "A.XML", "X", 1, 9);
    SendProgress("チェック中", "A.XML", "Y", 1, 9);
  }
  EXPECT_EQ(window.texts, (std::vector<std::string>{"チェック中,A.XML,X,1,9", "チェック中,A.XML,X,1,9"}));
}

}  // namespace
}  // namespace varnel::runtime
