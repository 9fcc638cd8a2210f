#pragma once
// The hooks through which check code asks the user and keeps the window alive. (The
// batch job installs its own answers, batch_answers.h.)
namespace varnel::mainwin {

void InstallGuiHooks();
void RemoveGuiHooks();

}  // namespace varnel::mainwin
