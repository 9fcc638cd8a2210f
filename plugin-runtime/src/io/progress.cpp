#include "runtime/progress.h"

#include <chrono>
#include <optional>
#include <string>

#include "platform/atoms.h"
#include "platform/windows.h"
#include "runtime/call_context.h"

namespace varnel::runtime {
namespace {

using Clock = std::chrono::steady_clock;

// The window of SendProgress and how it shows texts, looked up again only when the windows
// changed: the walk asks once per element.
struct ProgressTarget {
  std::uint64_t generation = 0;  // 0: not looked up yet
  platform::WindowId window = 0;
  platform::TextShowing showing;
};

// The steps since the last text that went out, and when it went, in the call in hand. Nothing
// sent yet is its own state: a steady clock may start at the boot, so no time point stands for it.
struct ProgressPace {
  std::uint64_t call = 0;
  int steps = 0;
  std::optional<Clock::time_point> lastSent;
};

ProgressTarget& Target() {
  static ProgressTarget target;
  const std::uint64_t generation = platform::WindowsGeneration();
  if (target.generation != generation) {
    target.generation = generation;
    target.window = platform::FindWindowByCaption("", kProgressCaption);
    target.showing = target.window != 0 ? platform::TextShowingOf(target.window) : platform::TextShowing{};
  }
  return target;
}

void SendText(std::string_view className, const std::string& text) {
  const platform::WindowId window = platform::FindWindowByCaption(className, kProgressCaption);
  if (window == 0) return;
  // The text with its NUL; it must live only for the synchronous send.
  platform::SendCopyData(window, kProgressCopyDataId, text.c_str(), text.size() + 1);
}

}  // namespace

std::string ProgressText(std::string_view label1, std::string_view label2, std::string_view label3, int step,
                         int total, bool quoteLabel3) {
  std::string text;
  text.reserve(label1.size() + label2.size() + label3.size() + 32);
  text.append(label1).append(",").append(label2).append(",");
  if (quoteLabel3) text.append("\"").append(label3).append("\"");
  else text.append(label3);
  text.append(",").append(std::to_string(step)).append(",").append(std::to_string(total));
  return text;
}

bool TakeStopAtom() {
  const platform::Atom atom = platform::FindAtom(platform::kStopAtomName);
  if (atom == 0) return false;
  platform::DeleteAtom(atom);
  return true;
}

bool SendProgress(std::string_view label1, std::string_view label2, std::string_view label3, int step, int total) {
  const bool stop = TakeStopAtom();
  // The text is made only for a window that shows it: an unattended job's receiver shows none,
  // and a dialog shows one per repaint, so the steps between go out as one text of their count
  // (a pass's opening, step 0, always goes out). To a window that shows every text, the
  // message goes out also in the step that found the signal.
  const ProgressTarget& target = Target();
  if (target.window == 0 || !target.showing.shown) return stop;
  static ProgressPace pace;
  if (pace.call != CallNumber()) pace = ProgressPace{.call = CallNumber(), .steps = 0, .lastSent = std::nullopt};
  const bool paced = target.showing.interval.count() > 0;
  const Clock::time_point now = paced ? Clock::now() : Clock::time_point{};
  if (step == 0) {
    pace.steps = 0;
  } else {
    pace.steps += step;
    if (paced && pace.lastSent && now - *pace.lastSent < target.showing.interval) return stop;
    step = pace.steps;
    pace.steps = 0;
  }
  pace.lastSent = now;
  const std::string text = ProgressText(label1, label2, label3, step, total);
  platform::SendCopyData(target.window, kProgressCopyDataId, text.c_str(), text.size() + 1);
  return stop;
}

void SendDlgCopyMessage(std::string_view label1, std::string_view label2, std::string_view label3, int step,
                        int total) {
  SendText(kProgressClass, ProgressText(label1, label2, label3, step, total, true));
}

void SendStopNotice(std::string_view limitText) { SendDlgCopyMessage(kStopLabel, limitText, "", 0, 0); }

}  // namespace varnel::runtime
