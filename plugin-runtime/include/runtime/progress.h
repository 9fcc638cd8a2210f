#pragma once
// Progress and cancel messages of a plug-in to the host's progress dialog "処理状況".
// ProgressText is five comma-separated fields: label1, label2, label3, step, total.
// It travels as a copy-data message with id 29734; the payload is the text in UTF-8
// followed by one NUL byte (size = bytes + 1), which the host's copy-data handler of
// the progress dialog reads. No such window: nothing is sent and nothing fails.
// The cancel signal is the process-local atom "stop".
#include <cstdint>
#include <string>
#include <string_view>

namespace varnel::runtime {

inline constexpr std::uintptr_t kProgressCopyDataId = 29734;
inline constexpr std::string_view kProgressCaption = "処理状況";
inline constexpr std::string_view kProgressClass = "TDlgCopy";
inline constexpr std::string_view kCheckingLabel = "チェック中";
inline constexpr std::string_view kStopLabel = "中止";

// label1,label2,label3,step,total; quoteLabel3 writes the third field between double quotes.
std::string ProgressText(std::string_view label1, std::string_view label2, std::string_view label3, int step,
                         int total, bool quoteLabel3 = false);

// Deletes the atom "stop" when it exists; true when it did.
bool TakeStopAtom();

// Polls the cancel signal, then sends the text to the window captioned "処理状況" when that
// window shows texts, at most at its pace (platform::TextShowing): a step text then carries,
// as its step, the number of steps since the last one sent. Returns true when the cancel
// signal was found (the caller sets its abort flag).
bool SendProgress(std::string_view label1, std::string_view label2, std::string_view label3, int step, int total);
// Sends with the third field quoted to the window of class "TDlgCopy"; no polling.
void SendDlgCopyMessage(std::string_view label1, std::string_view label2, std::string_view label3, int step,
                        int total);
// "中止", limit, "", 0, 0. The host answers it before the send returns.
void SendStopNotice(std::string_view limitText);

}  // namespace varnel::runtime
