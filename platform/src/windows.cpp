/*
 * Keeps the message windows of this process in one registry and delivers copy-data messages to
 * them. A MessageWindow registers itself when constructed and leaves when destroyed; senders find
 * its id by class and caption, then send to that id. Ids with the shared bit go to shared_windows
 * instead. One mutex guards the map, and handlers run after it is released, on the sender's
 * thread.
 */
#include "platform/windows.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/upper_case.h"
#include "shared_windows.h"

namespace varnel::platform {
namespace {

struct Registration {
  std::string className;
  std::string caption;
  std::shared_ptr<const CopyDataHandler> handler;
  TextShowing showing;
};

// Handlers are called outside the lock: a handler may send again or register windows.
struct Registry {
  std::mutex mutex;
  std::map<WindowId, Registration> windows;  // ascending id = registration order
  // Starts at 1 because 0 is the answer for "no window".
  std::atomic<WindowId> nextId{1};
  std::atomic<std::uint64_t> generation{1};  // bumped under the lock at every change
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// An empty function becomes a null pointer, so DeliverCopyData needs only one test for "no
// handler".
std::shared_ptr<const CopyDataHandler> Share(CopyDataHandler handler) {
  if (!handler) return nullptr;
  return std::make_shared<const CopyDataHandler>(std::move(handler));
}

}  // namespace

MessageWindow::MessageWindow(std::string className, std::string caption, CopyDataHandler handler) {
  Registry& r = TheRegistry();
  id_ = r.nextId.fetch_add(1);
  std::lock_guard lock(r.mutex);
  r.windows.emplace(id_, Registration{std::move(className), std::move(caption), Share(std::move(handler)), {}});
  r.generation.fetch_add(1);
}

MessageWindow::~MessageWindow() {
  Registry& r = TheRegistry();
  // Declared before the lock and so destroyed after it: what the handler captured may itself use
  // the registry when it is freed, which would deadlock under the mutex.
  std::shared_ptr<const CopyDataHandler> last;  // released after the lock
  std::lock_guard lock(r.mutex);
  if (auto it = r.windows.find(id_); it != r.windows.end()) {
    last = std::move(it->second.handler);
    r.windows.erase(it);
    r.generation.fetch_add(1);
  }
}

void MessageWindow::SetCaption(std::string caption) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.windows.find(id_); it != r.windows.end()) it->second.caption = std::move(caption);
  r.generation.fetch_add(1);
}

void MessageWindow::SetTextShowing(TextShowing showing) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.windows.find(id_); it != r.windows.end()) it->second.showing = showing;
  r.generation.fetch_add(1);
}

TextShowing TextShowingOf(WindowId window) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const auto it = r.windows.find(window);
  return it == r.windows.end() ? TextShowing{} : it->second.showing;
}

// Takes no lock. A changed number tells that windows, captions or showings may have changed; the
// setters raise it even when the new value equals the old.
std::uint64_t WindowsGeneration() { return TheRegistry().generation.load(); }

void MessageWindow::SetHandler(CopyDataHandler handler) {
  Registry& r = TheRegistry();
  auto shared = Share(std::move(handler));
  std::lock_guard lock(r.mutex);
  // After the swap, shared holds the old handler and frees it once the lock is gone. The
  // generation stays, since a handler changes no lookup result.
  if (auto it = r.windows.find(id_); it != r.windows.end()) it->second.handler.swap(shared);
}

// FindWindow compares class names and captions without regard to case.
WindowId FindWindowByCaption(std::string_view className, std::string_view caption) {
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Newest window first, so of two with the same class and caption the one registered last is
    // found.
    for (auto it = r.windows.rbegin(); it != r.windows.rend(); ++it) {
      const Registration& w = it->second;
      // An empty class name matches every class. The caption has no such wildcard: an empty one
      // finds only a window with an empty caption.
      if (!className.empty() && !EqualsAsciiNoCase(w.className, className)) continue;
      if (EqualsAsciiNoCase(w.caption, caption)) return it->first;
    }
  }
  return 0;
}

WindowId FindSharedWindowByCaption(std::string_view className, std::string_view caption) {
  const WindowId own = FindWindowByCaption(className, caption);
  // A window of this process wins; other processes are searched only when there is none.
  return own != 0 ? own : shared_windows::Find(className, caption);
}

// Answers nullopt when the window is unknown or has no handler, and 0 when its handler threw.
std::optional<std::intptr_t> DeliverCopyData(WindowId window, std::uintptr_t id, const void* data, std::size_t size) {
  if ((window & shared_windows::kSharedBit) != 0) return shared_windows::Send(window, id, data, size);
  std::shared_ptr<const CopyDataHandler> handler;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.windows.find(window);
    if (it == r.windows.end()) return std::nullopt;
    // This share keeps the handler alive through the call, even if the window is destroyed or
    // given another handler meanwhile.
    handler = it->second.handler;
  }
  if (!handler) return std::nullopt;
  // The receiver gets its own copy of exactly size bytes, as the message would carry; a
  // short one (a progress text) on the stack.
  if (data == nullptr) size = 0;
  std::array<unsigned char, 512> shortCopy;
  std::vector<unsigned char> longCopy;
  unsigned char* copy = shortCopy.data();
  // 512 bytes still fit on the stack, 513 go to the vector. Either copy lasts only for the call,
  // so a handler must not keep the pointer.
  if (size > shortCopy.size()) {
    longCopy.resize(size);
    copy = longCopy.data();
  }
  if (size > 0) std::memcpy(copy, data, size);
  CopyData message{id, size > 0 ? copy : nullptr, size};
  try {
    return (*handler)(message);
  } catch (const std::exception& e) {
    // A failing receiver must not unwind into the sender (often a plug-in).
    std::fprintf(stderr, "WM_COPYDATA: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "WM_COPYDATA: unknown error\n");
  }
  return 0;
}

std::intptr_t SendCopyData(WindowId window, std::uintptr_t id, const void* data, std::size_t size) {
  // Folds "not delivered" into 0; a caller that must tell it from a handler's own 0 needs
  // DeliverCopyData.
  return DeliverCopyData(window, id, data, size).value_or(0);
}

}  // namespace varnel::platform
