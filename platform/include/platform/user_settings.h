#pragma once
// The settings of a user over those of the program folder. An installed program folder is
// not the user's to write, so each user may keep a copy of its Kankyo.ini under
// $XDG_CONFIG_HOME/varnel/ (~/.config/varnel/ without it): a key there wins over the program
// folder's, which stay the defaults, and what the program saves goes there when the
// program folder's file cannot be written (or once the user's copy exists).
#include <filesystem>
#include <optional>

#include "platform/export.h"

namespace varnel::platform {

// $XDG_CONFIG_HOME/varnel (an absolute value only, as the XDG rules say), else
// $HOME/.config/varnel; empty when neither can be told.
VARNEL_PLATFORM_API std::filesystem::path UserSettingsFolder();

// From now on the settings file of this process's program folder (its Kankyo.ini) is read
// and written with the user's copy over it (see platform/ini_file.h). Called once at start,
// before any thread reads settings.
VARNEL_PLATFORM_API void LayerUserSettings(const std::filesystem::path& programSettings);

// The user's copy of file when file is the layered settings file; nullopt otherwise (and
// when the user's folder cannot be told).
VARNEL_PLATFORM_API std::optional<std::filesystem::path> UserCopyOf(const std::filesystem::path& file);

}  // namespace varnel::platform
