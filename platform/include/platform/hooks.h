#pragma once
// Hooks the host program installs so that code anywhere (a plug-in included) can keep
// the user interface alive and ask the user, without knowing the GUI.
// Without a message-box hook a box is written to stderr and takes its default answer,
// so code that runs unattended never blocks.
#include <functional>
#include <string>
#include "platform/export.h"

namespace varnel::platform {

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  std::string text;     // UTF-8
  std::string caption;  // UTF-8, "メッセージ" for most boxes
  BoxIcon icon = BoxIcon::Information;
  BoxButtons buttons = BoxButtons::Ok;
  BoxResult defaultResult = BoxResult::Ok;  // the answer taken when nobody can be asked
  // A fault the run cannot pass over unattended (a damaged table, say): a batch job
  // ends with this text as its failure reason instead of showing it.
  bool failsUnattendedRun = false;
};

using PumpHook = std::function<void()>;
using MessageBoxHook = std::function<BoxResult(const MessageBoxRequest&)>;

// Installing an empty function removes the hook.
VARNEL_PLATFORM_API void SetPumpHook(PumpHook hook);
VARNEL_PLATFORM_API void SetMessageBoxHook(MessageBoxHook hook);

// Processes pending UI events (Application.ProcessMessages); no-op without a hook.
VARNEL_PLATFORM_API void ProcessMessages();
VARNEL_PLATFORM_API BoxResult ShowMessageBox(const MessageBoxRequest& request);
// Convenience: an OK box with caption "メッセージ".
VARNEL_PLATFORM_API void ShowMessage(const std::string& text, BoxIcon icon = BoxIcon::Information);

}  // namespace varnel::platform
