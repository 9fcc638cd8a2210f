#pragma once
// Windows found by class name and caption that receive copy-data messages.
// Delivery is synchronous: SendCopyData returns once the receiver's handler has run.
// Handlers run on the sending thread (all checking runs on the UI thread).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

using WindowId = std::uint64_t;  // 0 = none

struct CopyData {
  std::uintptr_t id = 0;        // dwData
  const void* data = nullptr;   // payload, bounded by size
  std::size_t size = 0;
};

using CopyDataHandler = std::function<std::intptr_t(const CopyData&)>;

// A registered receiver; unregistered when destroyed. Not copyable.
class VARNEL_PLATFORM_API MessageWindow {
 public:
  MessageWindow(std::string className, std::string caption, CopyDataHandler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  WindowId id() const { return id_; }
  void SetCaption(std::string caption);
  void SetHandler(CopyDataHandler handler);

 private:
  WindowId id_;
};

// Empty className matches any class. Returns the most recently registered match, or 0.
VARNEL_PLATFORM_API WindowId FindWindowByCaption(std::string_view className, std::string_view caption);
// Returns the handler's result; 0 when the window does not exist.
VARNEL_PLATFORM_API std::intptr_t SendCopyData(WindowId window, std::uintptr_t id, const void* data,
                                               std::size_t size);

}  // namespace varnel::platform
