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

// Whole text of DATA_<list>.CSV (CP932 read as UTF-8), without the partial-list mark,
// and whether the file carried it; nullopt when missing or unreadable.
struct CodeListText {
  std::string text;
  bool partial = false;  // a shipped list holding only part of the published one
};
std::optional<CodeListText> ReadCodeList(const std::filesystem::path& folder, std::string_view list);

// CR LF + list contains CR LF + value + CR LF (so the value is one whole line).
bool LineMatch(std::string_view listText, std::string_view value);
// The value in full width, then a line match with both sides upper-cased.
bool FullWidthLineMatch(std::string_view listText, std::string_view value);
// The list split as comma-text; the value equals one item.
bool ItemMatch(std::string_view listText, std::string_view value);
// The list split as comma-text; the value's first two characters begin some item.
bool PrefixMatch(std::string_view listText, std::string_view value);

enum class ListMatch { Line, FullWidthLine, Item, Prefix };

// How a value stands against a list. A value missing from a list marked as partial may
// still be a valid code of the published list when it has the shape of its codes
// (shared/partial_lists.h): the rules tell it as a notice.
enum class Listing { Listed, NotListed, NotInPartialList };
// Reads the list and matches; a missing or unreadable list refuses the value (NotListed).
Listing LookUpCodeList(const std::filesystem::path& folder, std::string_view list, std::string_view value,
                       ListMatch how);
bool InCodeList(const std::filesystem::path& folder, std::string_view list, std::string_view value, ListMatch how);
// A rule's result from an accepted flag.
inline Listing ListingOf(bool accepted) { return accepted ? Listing::Listed : Listing::NotListed; }
// The finding of a listing: -1 when listed, else the error or the notice code.
int ListFinding(Listing listing, int errorCode, int noticeCode);

// Notices for a value missing from a shipped partial list, one code per list kind.
enum PartialListNotice : int {
  kWorkFieldNotice = 600,      // 工事分野
  kWorkKindNotice = 601,       // 工事業種
  kWorkTypeNotice = 602,       // 工種
  kMethodNotice = 603,         // 工法型式
  kAddressCodeNotice = 604,    // 住所コード
  kOrdererCodeNotice = 605,    // 発注者コード, 発注者機関コード
  kBusinessFieldNotice = 606,  // 業務分野コード
  kKeywordNotice = 607,        // 業務キーワード
  kRouteCodeNotice = 608,      // 対象水系路線コード
};

}  // namespace varnel::indexfile
