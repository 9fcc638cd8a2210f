#pragma once
// The logic of the progress and cancel dialog "処理状況", without any GUI: its three
// lines and bar, the engine's updates, the plug-ins' copy-data texts, the stop notice
// at the limit of findings and the cancel button.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/windows.h"

namespace varnel::mainwin {

inline constexpr std::uintptr_t kProgressCopyDataId = 29734;
inline constexpr const char* kProgressCaption = "処理状況";
inline constexpr const char* kProgressClassName = "TDlgCopy";

struct ProgressLines {
  std::string line1, line2, line3;
  int barPosition = 0;
  int barMaximum = 0;
};

// What the dialog needs of the run in hand.
struct ProgressRunLink {
  std::function<std::string()> errLimit;
  std::function<void(const std::string&)> setErrLimit;
  std::function<void()> setCancelFlag;
  std::function<bool()> isBatch;
  std::function<void(const std::string&)> writeFailureReason;  // batch only
};

class ProgressModel {
 public:
  explicit ProgressModel(ProgressRunLink link);

  // The engine's update: Kind 0 restarts the bar with DataCnt as its maximum, any other
  // Kind advances it.
  void SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3, int kind,
                   int dataCnt);
  // A plug-in's comma text: status, file, element, step, total; or the stop notice.
  void SetPluginProgress(std::string_view text);
  // The copy-data handler: only the progress identifier is taken; never throws.
  std::intptr_t HandleCopyData(const platform::CopyData& data);
  // "中止".
  void AskToCancel();

  const ProgressLines& Lines() const { return lines_; }
  void SetChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  void Changed();
  ProgressRunLink link_;
  ProgressLines lines_;
  std::function<void()> changed_;
};

}  // namespace varnel::mainwin
