#pragma once
// Files the programs write for whoever started them (a report, a failure reason) are only
// ever regular files: a named pipe in their place would block the writer until someone
// reads it, and a device would swallow the text. Anything at the path but a regular file
// (or a link to one) is refused, and never waited on.
#include <filesystem>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

enum class RegularFileWrite {
  Written,
  NotRegular,   // a folder, named pipe, socket or device stands at the path
  CannotOpen,   // the file could not be created or opened
  WriteFailed,  // opened, but the bytes could not all be written
};

// True when nothing stands at path yet, or a regular file (a link to one included).
VARNEL_PLATFORM_API bool IsRegularFileOrAbsent(const std::filesystem::path& path);

// Creates or truncates path and writes bytes into it, when it is a regular file or absent.
VARNEL_PLATFORM_API RegularFileWrite WriteRegularFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace varnel::platform
