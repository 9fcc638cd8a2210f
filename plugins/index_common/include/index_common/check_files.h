#pragma once
// Files of the CheckFile folder as the management-file rules read them: looked up
// without regard to letter case (the rules name some ".csv", the files are ".CSV"), and
// the four ways a value is matched against a code list DATA_<list>.CSV.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::indexfile {

// The file of that name in the folder, letter case aside; nullopt when there is none.
std::optional<std::filesystem::path> FindCheckFile(const std::filesystem::path& folder, std::string_view fileName);
bool CheckFileExists(const std::filesystem::path& folder, std::string_view fileName);

// Whole text of DATA_<list>.CSV (CP932 read as UTF-8); nullopt when missing or unreadable.
std::optional<std::string> ReadCodeList(const std::filesystem::path& folder, std::string_view list);

// CR LF + list contains CR LF + value + CR LF (so the value is one whole line).
bool LineMatch(std::string_view listText, std::string_view value);
// The value in full width, then a line match with both sides upper-cased.
bool FullWidthLineMatch(std::string_view listText, std::string_view value);
// The list split as comma-text; the value equals one item.
bool ItemMatch(std::string_view listText, std::string_view value);
// The list split as comma-text; the value's first two characters begin some item.
bool PrefixMatch(std::string_view listText, std::string_view value);

enum class ListMatch { Line, FullWidthLine, Item, Prefix };
// Reads the list and matches; a missing or unreadable list refuses the value.
bool InCodeList(const std::filesystem::path& folder, std::string_view list, std::string_view value, ListMatch how);

}  // namespace varnel::indexfile
