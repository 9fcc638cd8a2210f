/*
 * Keeps one process-wide pump hook and one message box hook, and calls them on request. The
 * setters swap a hook in under a mutex; ProcessMessages and ShowMessageBox copy the shared pointer
 * under the same mutex and call through the copy, so a hook replaced during its own call stays
 * alive until it returns.
 */
#include "platform/hooks.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace varnel::platform {
namespace {

struct Hooks {
  std::mutex mutex;
  std::shared_ptr<const PumpHook> pump;
  std::shared_ptr<const MessageBoxHook> box;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

template <class F>
std::shared_ptr<const F> Share(F f) {
  // An empty function becomes a null pointer, which the callers test for.
  return f ? std::make_shared<const F>(std::move(f)) : nullptr;
}

}  // namespace

void SetPumpHook(PumpHook hook) {
  // Declared before the lock, so the old hook swapped into it is released after the mutex.
  auto shared = Share(std::move(hook));
  std::lock_guard lock(TheHooks().mutex);
  TheHooks().pump.swap(shared);
}

void SetMessageBoxHook(MessageBoxHook hook) {
  auto shared = Share(std::move(hook));
  std::lock_guard lock(TheHooks().mutex);
  TheHooks().box.swap(shared);
}

// Hooks are called outside the lock: a pump may show a box or reinstall a hook.
void ProcessMessages() {
  std::shared_ptr<const PumpHook> pump;
  {
    std::lock_guard lock(TheHooks().mutex);
    pump = TheHooks().pump;
  }
  if (pump) (*pump)();
}

BoxResult ShowMessageBox(const MessageBoxRequest& request) {
  std::shared_ptr<const MessageBoxHook> box;
  {
    std::lock_guard lock(TheHooks().mutex);
    box = TheHooks().box;
  }
  if (box) return (*box)(request);
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  std::fflush(stderr);
  return request.defaultResult;
}

void ShowMessage(const std::string& text, BoxIcon icon) {
  MessageBoxRequest request;
  request.text = text;
  request.caption = "メッセージ";
  request.icon = icon;
  ShowMessageBox(request);
}

}  // namespace varnel::platform
