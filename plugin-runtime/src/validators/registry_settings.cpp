/*
 * Reads the accepted system versions and a date from an INI section, and checks a version against
 * that list.
 */
#include <algorithm>

#include "platform/ini_file.h"
#include "platform/splitters.h"
#include "runtime/index_validators.h"

namespace varnel::runtime {

RegistrySettings ReadRegistrySettings(const std::filesystem::path& kankyoIni, std::string_view section) {
  RegistrySettings settings;
  const std::string versions = platform::ReadIniString(kankyoIni, section, "VER", "0");
  // A missing key reads as "0" and, like an empty one, leaves the list empty, which
  // IsListedSystemVersion takes as no restriction.
  if (versions != "0" && !versions.empty()) settings.versions = platform::SplitCommaText(versions);
  settings.date = platform::ReadIniString(kankyoIni, section, "DATE", "0");
  return settings;
}

RegistrySettings ReadTecrisSettings(const std::filesystem::path& kankyoIni) {
  return ReadRegistrySettings(kankyoIni, "TECRIS");
}

bool IsListedSystemVersion(const RegistrySettings& settings, std::string_view version) {
  // The comparison is on exact text, so "1.0" does not match a listed "1.00".
  return settings.versions.empty() ||
         std::find(settings.versions.begin(), settings.versions.end(), version) != settings.versions.end();
}

}  // namespace varnel::runtime
