/*
 * Finds a code list in a folder, reads it and tells how a value stands against it. LookUpCodeList
 * drives the path: ReadCodeList locates the file and takes off the partial mark, Matches picks the
 * comparison, and ListFinding turns the outcome into a finding code. Nothing is kept between calls
 * here, so each lookup asks for the file again.
 */
#include "index_common/check_files.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/cp932.h"
#include "platform/partial_list.h"
#include "platform/splitters.h"
#include "platform/upper_case.h"
#include "runtime/rule_table.h"
#include "runtime/value_rules.h"
#include "shared/partial_lists.h"

namespace varnel::indexfile {
namespace fs = std::filesystem;

std::optional<fs::path> FindCheckFile(const fs::path& folder, std::string_view fileName) {
  std::error_code ec;
  const fs::path exact = folder / fs::u8path(fileName);
  if (fs::is_regular_file(exact, ec)) return exact;
  // Reached when the exact spelling is no regular file, as on a case-sensitive file system.
  // Opening the iterator resets ec, so the failed first test does not stop the scan; a folder that
  // cannot be opened ends it at once and gives nullopt.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().u8string();
    if (platform::EqualsAsciiNoCase(std::string(name.begin(), name.end()), fileName) &&
        it->is_regular_file(ec)) {
      return it->path();
    }
  }
  return std::nullopt;
}

bool CheckFileExists(const fs::path& folder, std::string_view fileName) {
  return FindCheckFile(folder, fileName).has_value();
}

std::optional<CodeListText> ReadCodeList(const fs::path& folder, std::string_view list) {
  const std::string name = "DATA_" + std::string(list) + ".CSV";
  const auto file = FindCheckFile(folder, name);
  auto text = file ? platform::ReadCp932File(file->string()) : std::nullopt;
  if (text) {
    CodeListText codes{std::move(*text)};
    codes.partial = platform::StripPartialMark(codes.text);
    // Tested after the mark is gone, so a file holding nothing but the mark or blanks counts as
    // unreadable instead of as a list without codes.
    if (codes.text.find_first_not_of(" \t\r\n") != std::string::npos) return codes;
  }
  // Without its codes every value would be told as not listed: no unattended run may pass.
  runtime::TellMissingTableOnce(file.value_or(folder / fs::u8path(name)));
  return std::nullopt;
}

// The CR LF put in front lets the first line match like the others: in "01", CR LF, "02", CR LF
// the value "01" is found, "0" is not. The last line needs its own CR LF to be found.
bool LineMatch(std::string_view listText, std::string_view value) {
  const std::string text = "\r\n" + std::string(listText);
  return text.find("\r\n" + std::string(value) + "\r\n") != std::string::npos;
}

// Only the value is widened; the list is just upper-cased, so its entries must already be in full
// width to match.
bool FullWidthLineMatch(std::string_view listText, std::string_view value) {
  return LineMatch(platform::AnsiUpperCase(listText), platform::AnsiUpperCase(runtime::ToFullWidth(value)));
}

bool ItemMatch(std::string_view listText, std::string_view value) {
  std::vector<std::string_view> items;
  std::vector<std::string> copies;
  platform::SplitCommaTextViews(listText, items, copies);
  return std::find(items.begin(), items.end(), value) != items.end();
}

bool PrefixMatch(std::string_view listText, std::string_view value) {
  // Cut in UTF-16 because two bytes of UTF-8 would split a Japanese character. "0512" matches an
  // item "0599" through "05"; a one-character value matches only an item of that single character.
  const std::u16string head = platform::Utf8ToUtf16(value).substr(0, 2);
  for (const auto& item : platform::SplitCommaText(listText))
    if (platform::Utf8ToUtf16(item).substr(0, 2) == head) return true;
  return false;
}

namespace {
bool Matches(std::string_view text, std::string_view value, ListMatch how) {
  switch (how) {
    case ListMatch::Line: return LineMatch(text, value);
    case ListMatch::FullWidthLine: return FullWidthLineMatch(text, value);
    case ListMatch::Item: return ItemMatch(text, value);
    case ListMatch::Prefix: return PrefixMatch(text, value);
  }
  return false;
}
}  // namespace

Listing LookUpCodeList(const fs::path& folder, std::string_view list, std::string_view value, ListMatch how) {
  const auto codes = ReadCodeList(folder, list);
  if (!codes) return Listing::NotListed;
  if (Matches(codes->text, value, how)) return Listing::Listed;
  // The partial mark alone is not enough: the value must also have the shape of the list's codes,
  // otherwise it stays an error even against a partial list.
  return codes->partial && shared::MayBeInPublishedList(list, value) ? Listing::NotInPartialList : Listing::NotListed;
}

bool InCodeList(const fs::path& folder, std::string_view list, std::string_view value, ListMatch how) {
  return LookUpCodeList(folder, list, value, how) == Listing::Listed;
}

int ListFinding(Listing listing, int errorCode, int noticeCode) {
  switch (listing) {
    case Listing::Listed: return -1;
    case Listing::NotListed: return errorCode;
    case Listing::NotInPartialList: return noticeCode;
  }
  return errorCode;
}

}  // namespace varnel::indexfile
