#pragma once
// The hooks through which check code asks the user and keeps the window alive. (The
// batch job installs its own answers, batch_answers.h.)
#include <chrono>

namespace varnel::mainwin {

// Pending events are handled (and so windows painted) at most this often while a check runs.
inline constexpr std::chrono::milliseconds kEventInterval{50};

void InstallGuiHooks();
void RemoveGuiHooks();

}  // namespace varnel::mainwin
