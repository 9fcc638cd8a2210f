/*
 * Exercises the in-process registry of message windows and the hooks for message boxes and
 * pumping. A MessageWindow can be found by class and caption from its construction until its
 * destruction, and SendCopyData runs its handler directly and hands back the handler's result. A
 * result of 0 also stands for a window that is gone or a handler that threw, so the handlers here
 * return other values. The hooks are shared by the whole process, so the tests that install one
 * also remove it.
 */
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/hooks.h"

namespace varnel::platform {
namespace {

// Null data gives an empty string, since building a std::string from a null pointer and a size is
// not allowed.
std::string Payload(const CopyData& m) {
  return m.data ? std::string(static_cast<const char*>(m.data), m.size) : std::string();
}

TEST(Windows, LookupByClassAndCaption) {
  MessageWindow dialog("TDlgCopy", "処理状況", nullptr);
  // Being registered after dialog is what makes this one win the lookup without a class.
  MessageWindow other("TFrmMain", "処理状況", nullptr);  // same caption, later
  MessageWindow reg("TFrmTmpRegList", "登録", nullptr);
  struct Case {
    const char* className;
    const char* caption;
    WindowId expected;
  };
  const std::vector<Case> cases = {
      {"TDlgCopy", "処理状況", dialog.id()},
      {"tdlgcopy", "処理状況", dialog.id()},  // class names ignore case
      {"", "処理状況", other.id()},           // any class: the latest wins
      {"TFrmTmpRegList", "", 0},
      {"TFrmTmpRegList", "登録", reg.id()},
      {"TDlgCopy", "登録", 0},
      {"TNone", "処理状況", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + "/" + c.caption);
    EXPECT_EQ(FindWindowByCaption(c.className, c.caption), c.expected);
  }
}

TEST(Windows, CaptionChangesAndDestructionAreSeen) {
  WindowId id;
  {
    MessageWindow w("TDlgCopy", "待機", nullptr);
    id = w.id();
    EXPECT_EQ(FindWindowByCaption("TDlgCopy", "待機"), id);
    w.SetCaption("処理状況");
    // The old caption stops matching at once; 0 is the id for no window found.
    EXPECT_EQ(FindWindowByCaption("TDlgCopy", "待機"), 0u);
    EXPECT_EQ(FindWindowByCaption("TDlgCopy", "処理状況"), id);
  }
  EXPECT_EQ(FindWindowByCaption("TDlgCopy", "処理状況"), 0u);
  EXPECT_EQ(SendCopyData(id, 29734, "x", 1), 0);  // gone: nothing is called
}

// A sender keeps what it found while the generation stays; every change of a window moves it.
TEST(Windows, TextShowingAndTheGenerationOfTheWindows) {
  // Only inequality is tested, so the counter may move by more than one step per change.
  const std::uint64_t before = WindowsGeneration();
  auto w = std::make_unique<MessageWindow>("TDlgCopy", "処理状況", nullptr);
  const WindowId id = w->id();
  std::uint64_t seen = WindowsGeneration();
  EXPECT_NE(seen, before);
  EXPECT_TRUE(TextShowingOf(id).shown);  // every text by default
  EXPECT_EQ(TextShowingOf(id).interval.count(), 0);
  w->SetTextShowing({.shown = true, .interval = std::chrono::milliseconds(50)});
  EXPECT_NE(WindowsGeneration(), seen);
  seen = WindowsGeneration();
  EXPECT_EQ(TextShowingOf(id).interval, std::chrono::milliseconds(50));
  w->SetTextShowing({.shown = false});
  EXPECT_FALSE(TextShowingOf(id).shown);
  // Read again before the next change, so that the comparison after it covers that one change
  // alone.
  seen = WindowsGeneration();
  w->SetCaption("待機");
  EXPECT_NE(WindowsGeneration(), seen);
  seen = WindowsGeneration();
  w.reset();
  EXPECT_NE(WindowsGeneration(), seen);
  EXPECT_TRUE(TextShowingOf(id).shown);  // gone: the default
}

TEST(Windows, CopyDataDelivery) {
  std::vector<std::pair<std::uintptr_t, std::string>> seen;
  MessageWindow w("TDlgCopy", "処理状況", [&](const CopyData& m) {
    // The payload is copied during the call, and the result is size plus one, so that an empty
    // payload gives 1 and stays distinct from the 0 of an unknown window.
    seen.emplace_back(m.id, Payload(m));
    return static_cast<std::intptr_t>(m.size) + 1;
  });
  const std::u16string text = u"メッセージ";
  // Holds a NUL inside and more text after it: a size of 7 must deliver "abc", the NUL and "def",
  // neither stopping at the NUL nor running on.
  const char bytes[] = "abc\0def-beyond";
  struct Case {
    const char* label;
    const void* data;
    std::size_t size;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"bytes up to size only", bytes, 7, std::string("abc\0def", 7)},
      {"UTF-16 text with its NUL", text.c_str(), (text.size() + 1) * 2,
       std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2)},
      {"empty payload", bytes, 0, ""},
      {"null data with a size", nullptr, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    seen.clear();
    std::intptr_t r = SendCopyData(w.id(), 29734, c.data, c.size);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 29734u);
    EXPECT_EQ(seen[0].second, c.expected);
    // For null data with a size of 5 the expected text is empty, so the result must be 1: the
    // handler has to see a size of 0, not 5.
    EXPECT_EQ(r, static_cast<std::intptr_t>(c.expected.size()) + 1);
  }
  EXPECT_EQ(SendCopyData(0, 1, "x", 1), 0);
  EXPECT_EQ(SendCopyData(w.id() + 1000, 1, "x", 1), 0);
  // Still the one entry of the last case, as seen is cleared only at the start of each case.
  EXPECT_EQ(seen.size(), 1u);  // unknown windows got nothing
}

TEST(Windows, HandlersMayReenterTheRegistry) {
  std::vector<std::string> log;
  // Declared outside the handler so that the window made there outlives the call.
  std::unique_ptr<MessageWindow> late;
  MessageWindow inner("TInner", "内側", [&](const CopyData& m) {
    log.push_back("inner:" + Payload(m));
    return 7;
  });
  MessageWindow outer("TOuter", "外側", [&](const CopyData& m) -> std::intptr_t {
    log.push_back("outer:" + Payload(m));
    // Sends on, registers a window and looks it up, all while being called.
    std::intptr_t r = SendCopyData(FindWindowByCaption("TInner", "内側"), 2, "B", 1);
    late = std::make_unique<MessageWindow>("TLate", "後", [&](const CopyData&) { return 9; });
    return r + SendCopyData(FindWindowByCaption("", "後"), 3, "C", 1);
  });
  // The outer handler adds 7 from TInner and 9 from TLate, which it registered moments before,
  // giving 16. A registry that held a non-recursive lock while calling a handler would hang here.
  EXPECT_EQ(SendCopyData(outer.id(), 1, "A", 1), 16);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:A", "inner:B"}));
}

TEST(Windows, HandlerMayDestroyOrReplaceItsOwnWindow) {
  auto w = std::make_unique<MessageWindow>("TSelf", "自分", nullptr);
  int calls = 0;
  // Set after construction because the handler captures w and destroys the window through it while
  // it is itself running. Its result of 5 must still reach the sender, and the second send finds
  // no window and returns 0.
  w->SetHandler([&](const CopyData&) {
    ++calls;
    w.reset();  // the running handler stays alive until it returns
    return 5;
  });
  WindowId id = w->id();
  EXPECT_EQ(SendCopyData(id, 1, nullptr, 0), 5);
  EXPECT_EQ(SendCopyData(id, 1, nullptr, 0), 0);
  EXPECT_EQ(calls, 1);

  MessageWindow v("TSelf", "置換", nullptr);
  v.SetHandler([&](const CopyData&) {
    // Replaces the handler that is running: the current call still returns 1, and the new one
    // answers from the next message on.
    v.SetHandler([](const CopyData&) { return 2; });
    return 1;
  });
  EXPECT_EQ(SendCopyData(v.id(), 0, nullptr, 0), 1);
  EXPECT_EQ(SendCopyData(v.id(), 0, nullptr, 0), 2);
}

TEST(Windows, FailingHandlerDoesNotUnwindIntoTheSender) {
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  MessageWindow w("TFail", "失敗", [](const CopyData&) -> std::intptr_t { throw std::runtime_error("bad text"); });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SendCopyData(w.id(), 29734, "x", 1), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("bad text"), std::string::npos);
}

TEST(Hooks, MessageBoxesWithAndWithoutAHost) {
  // The default answer, No, differs from the Yes of the hook below, so the result tells which path
  // was taken.
  MessageBoxRequest ask{"処理を中止してよろしいですか？", "メッセージ", BoxIcon::Warning, BoxButtons::YesNo,
                        BoxResult::No};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ShowMessageBox(ask), BoxResult::No);  // unattended: the default answer
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "メッセージ: 処理を中止してよろしいですか？\n");

  std::vector<MessageBoxRequest> shown;
  SetMessageBoxHook([&](const MessageBoxRequest& r) {
    shown.push_back(r);
    return BoxResult::Yes;
  });
  EXPECT_EQ(ShowMessageBox(ask), BoxResult::Yes);
  // Takes the same hook as ShowMessageBox, filling in the caption and a single Ok button.
  ShowMessage("完了しました。", BoxIcon::Error);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, "メッセージ");
  EXPECT_EQ(shown[1].text, "完了しました。");
  EXPECT_EQ(shown[1].icon, BoxIcon::Error);
  EXPECT_EQ(shown[1].buttons, BoxButtons::Ok);

  // A null hook brings back the unattended answer, and the count of shown boxes must stay at two.
  SetMessageBoxHook(nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ShowMessageBox(ask), BoxResult::No);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown.size(), 2u);
}

TEST(Hooks, PumpHookRunsOnlyWhileInstalled) {
  int pumps = 0;
  ProcessMessages();  // no hook: nothing happens
  SetPumpHook([&] {
    ++pumps;
    // The hook removes itself during its own call, so the first ProcessMessages counts 1 and the
    // second finds no hook.
    SetPumpHook(nullptr);  // a pump may change the hooks
  });
  ProcessMessages();
  ProcessMessages();
  EXPECT_EQ(pumps, 1);
}

}  // namespace
}  // namespace varnel::platform
