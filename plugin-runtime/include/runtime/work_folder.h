#pragma once
// The work folder and the small file services of the plug-ins: the code lists of
// CheckFile, the locale items they read and a forced delete.
#include <filesystem>
#include <string>
#include <string_view>

namespace varnel::runtime {

// <user temp>/TMP_C_CHK/, created (one level) when missing. Throws std::runtime_error
// when no safe temporary folder can be had.
std::filesystem::path GetTempCheckFolder();

// Whole text of CheckFile\DATA_<list>.CSV (CP932 read as UTF-8). Throws, naming the file as
// every missing data file is named, when it is missing, unreadable or holds no code.
std::string ReadCodeListFile(const std::filesystem::path& checkFileFolder, std::string_view listName);

// The Japanese system locale's text of a locale item given as decimal text
// (29 date separator "/", 14 decimal separator "."); "" for items not known here.
std::string GetLocaleStr(std::string_view item);

// Clears read-only and deletes; failures are ignored.
void ForceDeleteFile(const std::filesystem::path& file);

}  // namespace varnel::runtime
