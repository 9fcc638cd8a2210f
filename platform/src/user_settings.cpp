/*
 * Maps one settings file of the program to a copy of the same name in the user's configuration
 * folder. LayerUserSettings names that file first; until then, UserCopyOf answers nullopt for
 * every file.
 */
#include "platform/user_settings.h"

#include <cstdlib>
#include <system_error>

namespace varnel::platform {

namespace fs = std::filesystem;

namespace {

fs::path& LayeredFile() {
  static fs::path file;
  return file;
}

// Makes spellings of one path equal by text alone, without resolving links: "/a/b/../c.ini" equals
// "/a/c.ini".
fs::path Comparable(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  return (ec ? file : absolute).lexically_normal();
}

}  // namespace

fs::path UserSettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is ignored, as if the variable were unset.
  if (config != nullptr && fs::path(config).is_absolute()) return fs::path(config) / "varnel";
  const char* home = std::getenv("HOME");
  if (home != nullptr && fs::path(home).is_absolute()) return fs::path(home) / ".config" / "varnel";
  return {};
}

void LayerUserSettings(const fs::path& programSettings) { LayeredFile() = Comparable(programSettings); }

std::optional<fs::path> UserCopyOf(const fs::path& file) {
  if (LayeredFile().empty() || Comparable(file) != LayeredFile()) return std::nullopt;
  const fs::path folder = UserSettingsFolder();
  if (folder.empty()) return std::nullopt;
  return folder / file.filename();
}

}  // namespace varnel::platform
