#pragma once
// Opens a document of the medium with the program the desktop associates with its type,
// and tells when there is none: the desktop's opener is not there, or it fails.
#include <QObject>

#include <filesystem>
#include <functional>

namespace varnel::viewer {

// failed runs at once or, when the desktop's opener reports later, from the event loop.
void OpenWithDesktop(QObject* owner, const std::filesystem::path& file, std::function<void()> failed);

}  // namespace varnel::viewer
