#pragma once
// Records the message boxes shown while it lives, answering each with its default.
#include <string>
#include <vector>

#include "platform/hooks.h"

namespace varnel::platform::testing {

class MessageCapture {
 public:
  MessageCapture() {
    SetMessageBoxHook([this](const MessageBoxRequest& r) {
      boxes.push_back(r);
      return r.defaultResult;
    });
  }
  ~MessageCapture() { SetMessageBoxHook({}); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
  }

  std::vector<MessageBoxRequest> boxes;
};

}  // namespace varnel::platform::testing
