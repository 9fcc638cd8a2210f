#pragma once
// The viewer's boxes: the messages of its logic shown as Qt message boxes.
namespace varnel::viewer {

void InstallMessageBoxes();
void RemoveMessageBoxes();

}  // namespace varnel::viewer
