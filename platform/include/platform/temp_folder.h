#pragma once
// The user's private temporary folder, the same for every program of the system
// (the main program, the report program and the outside scan meet there).
// Created mode 0700, owner checked; never a shared path another user could plant.
// Overridable by the environment variable VARNEL_TEMP (tests), which gets the same checks.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include "platform/export.h"

namespace varnel::platform {

// Throws std::runtime_error (Japanese text) when no safe folder can be had.
VARNEL_PLATFORM_API std::filesystem::path UserTempFolder();
// Where UserTempFolder is (absolute), without making or judging it: for a caller that must
// know before anything is written there; nullopt when it cannot be told.
VARNEL_PLATFORM_API std::optional<std::filesystem::path> UserTempFolderLocation();
// Native path with a trailing separator, as GetTempPath gives it.
VARNEL_PLATFORM_API std::string UserTempFolderText();
// A sub-folder of it for one program's own files ("Quillmar"), with the same checks:
// created mode 0700, owner checked, a link in its place refused. Throws like UserTempFolder.
VARNEL_PLATFORM_API std::filesystem::path UserTempSubFolder(std::string_view name);

}  // namespace varnel::platform
