#pragma once
// The result store a host holds open while it calls a plug-in. The slot lives in the one
// platform library of the process, so a plug-in's writer finds the host's connection and
// appends through it instead of opening the file for each call. The connection is opaque
// here (the store's own code knows its type).
#include <filesystem>
#include "platform/export.h"

namespace varnel::platform {

// Lends connection as the open store of file; null takes the loan back.
VARNEL_PLATFORM_API void LendResultStore(const std::filesystem::path& file, void* connection);
// The connection lent for file, or null when none is (another file's loan does not count).
VARNEL_PLATFORM_API void* LentResultStore(const std::filesystem::path& file);

}  // namespace varnel::platform
