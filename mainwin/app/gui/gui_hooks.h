#pragma once
// The hooks through which check code asks the user and keeps the window alive.
// Batch runs never block: boxes go to stderr and take the batch answer (BatchAnswer).
namespace varnel::mainwin {

void InstallGuiHooks(bool batch);
void RemoveGuiHooks();

}  // namespace varnel::mainwin
