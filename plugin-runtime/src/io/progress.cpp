#include "runtime/progress.h"

#include <string>

#include "platform/atoms.h"
#include "platform/windows.h"

namespace varnel::runtime {
namespace {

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
  // The message goes out also in the step that found the signal.
  SendText("", ProgressText(label1, label2, label3, step, total));
  return stop;
}

void SendDlgCopyMessage(std::string_view label1, std::string_view label2, std::string_view label3, int step,
                        int total) {
  SendText(kProgressClass, ProgressText(label1, label2, label3, step, total, true));
}

void SendStopNotice(std::string_view limitText) { SendDlgCopyMessage(kStopLabel, limitText, "", 0, 0); }

}  // namespace varnel::runtime
