#pragma once
// Access to the settings file Kankyo.ini beside the program.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::mainwin {

// Program folder + "Kankyo.ini".
std::filesystem::path KankyoIniPath();

// True when the file is absent (every key then takes its default) or can be opened;
// False when it exists but cannot be read.
bool IsIniReadable(const std::filesystem::path& file);

// The platform's INI access that never throws: a failure while the file is open
// reads as the default (ok set False) or writes nothing and returns False.
std::string ReadIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view defaultValue, bool* ok = nullptr);
bool WriteIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value);

// A whole number written with ASCII digits only, as canonical decimal text
// ("0005" -> "5"); nullopt for anything else (empty, signs, blanks, letters, overflow).
std::optional<std::string> NormaliseWholeNumber(std::string_view text);

// An integer value in the manner of the settings routines: optional blanks around an
// optional sign and decimal digits; any other text (or a missing key) reads as 0.
int ReadIniIntOrZero(const std::filesystem::path& file, std::string_view section, std::string_view key);

}  // namespace varnel::mainwin
