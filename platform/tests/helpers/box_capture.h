#pragma once
// Captures the message boxes of the code under test and answers them from a script.
#include <deque>
#include <string>
#include <vector>

#include "platform/hooks.h"

namespace varnel::testing {

class BoxCapture {
 public:
  BoxCapture() {
    platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& request) {
      texts.push_back(request.text);
      if (answers.empty()) return request.defaultResult;
      const auto answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  ~BoxCapture() { platform::SetMessageBoxHook({}); }
  BoxCapture(const BoxCapture&) = delete;
  BoxCapture& operator=(const BoxCapture&) = delete;

  std::vector<std::string> texts;
  std::deque<platform::BoxResult> answers;
};

}  // namespace varnel::testing
