#include "mainwin/app/progress_model.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "mainwin/app/command_line.h"
#include "platform/atoms.h"
#include "platform/hooks.h"
#include "platform/splitters.h"

namespace varnel::mainwin {

namespace {

constexpr const char* kLimitReached = "件以上発生しました。";

platform::BoxResult Ask(const std::string& text, platform::BoxButtons buttons, platform::BoxResult fallback) {
  platform::MessageBoxRequest request;
  request.text = text;
  request.caption = "メッセージ";
  request.icon = platform::BoxIcon::Warning;
  request.buttons = buttons;
  request.defaultResult = fallback;
  return platform::ShowMessageBox(request);
}

// The fields of a progress text by the comma-text rule. Nearly every text has neither
// quotes nor blanks: those are cut at their commas in place, without copies.
class ProgressFields {
 public:
  explicit ProgressFields(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == ',') {
        Add(text.substr(start, i - start));
        start = i + 1;
      } else if (c == '"' || (c != '\0' && static_cast<unsigned char>(c) <= ' ')) {
        // Quotes or blanks: the full rule, from the start.
        count_ = 0;
        owned_ = platform::SplitCommaText(text);
        for (const std::string& field : owned_) Add(field);
        return;
      }
    }
    if (!text.empty()) Add(text.substr(start));
  }
  std::size_t size() const { return count_; }
  std::string_view operator[](std::size_t index) const { return index < kKept && index < count_ ? views_[index] : ""; }

 private:
  static constexpr std::size_t kKept = 5;  // label 1 to 3, step, total
  void Add(std::string_view field) {
    if (count_ < kKept) views_[count_] = field;
    ++count_;
  }
  std::vector<std::string> owned_;
  std::array<std::string_view, kKept> views_{};
  std::size_t count_ = 0;
};

}  // namespace

ProgressModel::ProgressModel(ProgressRunLink link) : link_(std::move(link)) {}

void ProgressModel::Changed() {
  if (changed_) changed_();
}

void ProgressModel::SetProgress(const std::string& msg1, const std::string& msg2, const std::string& msg3,
                                int kind, int dataCnt) {
  platform::ProcessMessages();
  lines_.line1 = msg1;
  lines_.line2 = msg2;
  lines_.line3 = msg3;
  if (kind != 0) {
    ++lines_.barPosition;
  } else {
    lines_.barPosition = 0;
    lines_.barMaximum = dataCnt;
  }
  Changed();
}

void ProgressModel::SetPluginProgress(std::string_view text) {
  platform::ProcessMessages();
  const ProgressFields fields(text);
  if (fields[0] == "中止") {
    const std::string limit = link_.errLimit ? link_.errLimit() : std::string("9999");
    if (limit == "9999") {
      const std::string message = "エラーが" + limit + kLimitReached + "処理を中断します。";
      if (link_.isBatch && link_.isBatch() && link_.writeFailureReason) link_.writeFailureReason(message);
      Ask(message, platform::BoxButtons::Ok, platform::BoxResult::Ok);
      platform::RaiseStopAtom();
      return;
    }
    // Unattended runs go on: the default answer is No.
    const auto answer = Ask("エラーが" + std::string(fields[1]) + kLimitReached + "処理を中断しますか？",
                            platform::BoxButtons::YesNo, platform::BoxResult::No);
    if (answer == platform::BoxResult::Yes) {
      platform::RaiseStopAtom();
      return;
    }
    // The plug-in goes on with the limit 9999; so does the run.
    if (link_.setErrLimit) link_.setErrLimit("9999");
  }
  lines_.line1 = fields[0];
  lines_.line2 = fields[1];
  lines_.line3 = fields[2];
  const std::string_view step = fields.size() > 3 ? fields[3] : std::string_view("0");
  if (step != "0") {
    // A text may stand for the steps since the last one shown (the plug-in sends no more than
    // the dialog repaints); any other step moves the bar by one.
    int steps = 1;
    if (!ParseStrictInt(step, &steps) || steps < 1) steps = 1;
    lines_.barPosition += steps;
  } else {
    int total = 0;
    if (!ParseStrictInt(fields[4], &total)) total = 0;
    lines_.barPosition = 0;
    lines_.barMaximum = total < 0 ? 0 : total;
  }
  Changed();
}

std::intptr_t ProgressModel::HandleCopyData(const platform::CopyData& data) {
  if (data.id != kProgressCopyDataId) return 0;
  try {
    std::string_view text;
    if (data.data != nullptr && data.size > 0) {
      const char* bytes = static_cast<const char*>(data.data);
      const void* nul = std::memchr(bytes, '\0', data.size);
      text = std::string_view(bytes, nul ? static_cast<const char*>(nul) - bytes : data.size);
    }
    SetPluginProgress(text);
    return 1;
  } catch (...) {
    return 0;
  }
}

void ProgressModel::AskToCancel() {
  const auto answer = Ask("処理を中止してよろしいですか？", platform::BoxButtons::YesNo, platform::BoxResult::No);
  if (answer != platform::BoxResult::Yes) return;
  if (link_.setCancelFlag) link_.setCancelFlag();
  platform::RaiseStopAtom();
}

}  // namespace varnel::mainwin
