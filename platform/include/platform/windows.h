#pragma once
// Windows found by class name and caption that receive copy-data messages.
// Delivery is synchronous: SendCopyData returns once the receiver's handler has run.
// Handlers run on the sending thread (all checking runs on the UI thread).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

// What a window does with the texts it is sent, so that a sender may leave out those nobody
// would see: every text (the default), at most one per interval (a dialog, at its repaint rate),
// or none (a receiver of notices alone, such as an unattended job's).
struct TextShowing {
  bool shown = true;
  std::chrono::milliseconds interval{0};
};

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
  // How often the window shows a text it is sent (TextShowing).
  void SetTextShowing(TextShowing showing);

 private:
  WindowId id_;
};

// Empty className matches any class. Returns the most recently registered match, or 0.
VARNEL_PLATFORM_API WindowId FindWindowByCaption(std::string_view className, std::string_view caption);
// How the window shows texts; the default for a window that does not exist.
VARNEL_PLATFORM_API TextShowing TextShowingOf(WindowId window);
// Changes with every window registered, unregistered or changed: a sender may keep what it
// found while this stays the same.
VARNEL_PLATFORM_API std::uint64_t WindowsGeneration();
// The same, and when this process has no such window, a shared window of another process
// (SharedMessageWindow; className must not be empty).
VARNEL_PLATFORM_API WindowId FindSharedWindowByCaption(std::string_view className, std::string_view caption);
// Returns the handler's result; 0 when the window does not exist. A shared window of another
// process answers within the send time limit, or the result is 0.
VARNEL_PLATFORM_API std::intptr_t SendCopyData(WindowId window, std::uintptr_t id, const void* data,
                                               std::size_t size);
// The same, telling a message that reached its receiver (the handler's result) from one that
// did not (nullopt: no such window, or the receiver did not take it in time).
VARNEL_PLATFORM_API std::optional<std::intptr_t> DeliverCopyData(WindowId window, std::uintptr_t id,
                                                                 const void* data, std::size_t size);

// A window other processes find by class and caption (FindSharedWindowByCaption) and send copy-data
// to: the stand-in of an outside program's window. Its messages are handled on the thread
// that calls ServeOne. The channel lies in the user's private temporary folder.
class VARNEL_PLATFORM_API SharedMessageWindow {
 public:
  SharedMessageWindow(std::string_view className, std::string_view caption);
  ~SharedMessageWindow();
  SharedMessageWindow(const SharedMessageWindow&) = delete;
  SharedMessageWindow& operator=(const SharedMessageWindow&) = delete;

  bool ok() const;  // the window could be opened
  // Waits up to timeout for one message and answers it with the handler's result. False when
  // none came (or the window is not open).
  bool ServeOne(const CopyDataHandler& handler, std::chrono::milliseconds timeout);

 private:
  int socket_ = -1;
  std::string path_;
};

}  // namespace varnel::platform
