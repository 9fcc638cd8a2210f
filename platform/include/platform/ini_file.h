#pragma once
// INI files with the Windows profile functions' semantics, stored in CP932:
// section and key names compare without regard to letter case, the first match wins,
// writing one key keeps every other line of the file. Texts in and out are UTF-8.
#include <filesystem>
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

VARNEL_PLATFORM_API std::string ReadIniString(const std::filesystem::path& file, std::string_view section,
                                              std::string_view key, std::string_view defaultValue);
// GetPrivateProfileInt: leading decimal digits (optional sign); defaultValue when none.
VARNEL_PLATFORM_API int ReadIniInt(const std::filesystem::path& file, std::string_view section,
                                   std::string_view key, int defaultValue);
// Creates the file, section or key as needed. False on an I/O failure.
VARNEL_PLATFORM_API bool WriteIniString(const std::filesystem::path& file, std::string_view section,
                                        std::string_view key, std::string_view value);

}  // namespace varnel::platform
