#pragma once
// Records the message boxes shown while it lives, answering each with its default.
#include <string>
#include <vector>

#include "platform/hooks.h"

namespace varnel::mainwin::testing {

class MessageCapture {
 public:
  MessageCapture() {
    platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& r) {
      boxes.push_back(r);
      return r.defaultResult;
    });
  }
  ~MessageCapture() { platform::SetMessageBoxHook({}); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
  }

  std::vector<platform::MessageBoxRequest> boxes;
};

}  // namespace varnel::mainwin::testing
