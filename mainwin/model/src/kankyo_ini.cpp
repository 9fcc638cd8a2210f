/*
 * Wraps INI access so that callers get a flag or a default instead of an exception, and turns
 * stored text into usable numbers. Reading and writing go through the platform functions, and the
 * number helpers decide what counts as a value.
 */
#include "mainwin/kankyo_ini.h"

#include <climits>
#include <exception>
#include <fstream>
#include <system_error>

#include "platform/ini_file.h"
#include "platform/int_text.h"
#include "platform/paths.h"

namespace varnel::mainwin {

std::filesystem::path KankyoIniPath() { return platform::ProgramFolder() / "Kankyo.ini"; }

// A missing file counts as readable, since reads then yield their defaults; a folder, a file that
// won't open or a failed existence test does not.
bool IsIniReadable(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return !ec;
  if (std::filesystem::is_directory(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  return in.is_open();
}

std::string ReadIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view defaultValue, bool* ok) {
  // Set before the read, so callers can tell a default caused by an exception from an ordinary
  // result.
  if (ok) *ok = true;
  try {
    return platform::ReadIniString(file, section, key, defaultValue);
  } catch (const std::exception&) {
    if (ok) *ok = false;
    return std::string(defaultValue);
  }
}

bool WriteIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value) {
  try {
    return platform::WriteIniString(file, section, key, value);
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> NormaliseWholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Signs, blanks and decimals are refused before parsing. The number is then printed anew, so
  // "007" becomes "7", while digits that ParseInt can't take give nullopt.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const auto value = platform::ParseInt(text);
  if (!value) return std::nullopt;
  return std::to_string(*value);
}

int ReadIniIntOrZero(const std::filesystem::path& file, std::string_view section, std::string_view key) {
  std::string text = ReadIni(file, section, key, "0");
  std::size_t b = text.find_first_not_of(" \t");
  std::size_t e = text.find_last_not_of(" \t");
  // Blank text has no first character to keep and counts as 0; otherwise " 1 " is cut to "1"
  // before parsing.
  if (b == std::string::npos) return 0;
  return platform::ParseInt(std::string_view(text.data() + b, e - b + 1)).value_or(0);
}

}  // namespace varnel::mainwin
