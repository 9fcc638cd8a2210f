#pragma once
// The three field splitters of the system's tables, each built once.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/export.h"

namespace varnel::platform {

// Comma-text rule (TStrings.CommaText): commas and blanks (any char <= ' ') outside double
// quotes separate fields; "" inside quotes is one quote; empty fields between commas kept.
VARNEL_PLATFORM_API std::vector<std::string> SplitCommaText(std::string_view line);
// SplitCommaText's fields, viewed in the line where it holds no double quote, else in
// copies made into `copies`. Replaces fields.
VARNEL_PLATFORM_API void SplitCommaTextViews(std::string_view line, std::vector<std::string_view>& fields,
                                             std::vector<std::string>& copies);
// Commas with double quotes (ErrMsg.CSV / TaisyoMsg.CSV): only commas separate; blanks kept.
VARNEL_PLATFORM_API std::vector<std::string> SplitQuotedCsv(std::string_view line);
// SplitQuotedCsv of a line without double quotes, the fields viewed in place: every comma ends
// one. Appends to fields.
VARNEL_PLATFORM_API void SplitOnComma(std::string_view line, std::vector<std::string_view>& fields);
// SplitQuotedCsv's fields, viewed in the line where it holds no double quote, else in copies
// added to kept (whose elements never move, so the views stay good). Replaces fields.
VARNEL_PLATFORM_API void SplitQuotedCsvViews(std::string_view line, std::vector<std::string_view>& fields,
                                             std::deque<std::string>& kept);
// As SplitQuotedCsv, dropping empty fields (CHECK_DIR_<k>.CSV).
VARNEL_PLATFORM_API std::vector<std::string> SplitQuotedCsvDropEmpty(std::string_view line);

// A CheckFile table: CP932 text, one header line, ended by a line "[EOF]". A last line
// "#VARNEL-PARTIAL" (platform/partial_list.h) marks a shipped table as partial; it is
// never a data line.
struct TableFile {
  std::string header;               // UTF-8
  std::vector<std::string> lines;   // UTF-8 data lines before "[EOF]", CR/LF stripped
  bool sawEof = false;
  bool partial = false;             // the table carried the partial-list mark
};
// Nullopt when the file cannot be read.
VARNEL_PLATFORM_API std::optional<TableFile> ReadTableFile(const std::filesystem::path& file);
// A table a check cannot do without: nullopt also when it holds no data line (an empty
// file, a header alone), since every value would then be refused.
VARNEL_PLATFORM_API std::optional<TableFile> ReadRequiredTable(const std::filesystem::path& file);
// What a run that lacks such a file says: its folder and name, "CheckFile\X.CSVがないか、空です。".
VARNEL_PLATFORM_API std::string MissingDataFileText(const std::filesystem::path& file);
// All lines of a CP932 text file as UTF-8 (CR/LF stripped); nullopt when unreadable.
VARNEL_PLATFORM_API std::optional<std::vector<std::string>> ReadCp932Lines(const std::filesystem::path& file);
// The same on bytes already read.
VARNEL_PLATFORM_API std::vector<std::string> SplitCp932Lines(std::string_view bytes);
// The lines of a text as SplitCp932Lines cuts them, viewed in place (the text is not decoded).
VARNEL_PLATFORM_API std::vector<std::string_view> SplitLineViews(std::string_view text);
// The same, except that a file starting with the UTF-8 byte-order mark is read as UTF-8.
VARNEL_PLATFORM_API std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file);

}  // namespace varnel::platform
