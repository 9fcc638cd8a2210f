#pragma once
// Records the message boxes shown while it lives and answers them: from answers in turn
// while any are left, else with each box's default.
#include <deque>
#include <string>
#include <vector>

#include "platform/hooks.h"

namespace varnel::platform::testing {

class MessageCapture {
 public:
  MessageCapture() {
    SetMessageBoxHook([this](const MessageBoxRequest& r) {
      boxes.push_back(r);
      texts.push_back(r.text);
      if (answers.empty()) return r.defaultResult;
      const BoxResult answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  ~MessageCapture() { SetMessageBoxHook({}); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  const std::vector<std::string>& Texts() const { return texts; }

  std::vector<MessageBoxRequest> boxes;
  std::vector<std::string> texts;
  std::deque<BoxResult> answers;
};

}  // namespace varnel::platform::testing
