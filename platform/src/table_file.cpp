/*
 * Reads text files into lines of UTF-8 and, on top of that, tables made of a header line and data
 * lines. Bytes are read whole, converted from CP932 unless a UTF-8 mark leads them, and then
 * split. An unreadable file comes back as nullopt, which each reader passes on to its caller.
 */
#include <fstream>
#include <iterator>

#include "platform/cp932.h"
#include "platform/partial_list.h"
#include "platform/paths.h"
#include "platform/splitters.h"

namespace varnel::platform {
namespace {

std::optional<std::string> ReadBytes(const std::filesystem::path& file) { return ReadFileBytes(PathToUtf8(file)); }

// Splits at LF, dropping a CR before it; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  // The copies let callers pass a temporary, as SplitCp932Lines does; the views alone would dangle
  // once it is gone.
  const std::vector<std::string_view> views = SplitLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace

// The views point into text, which must outlive them. "a\r\n\nb" gives "a", "" and "b"; an empty
// text gives no line at all.
std::vector<std::string_view> SplitLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadCp932Lines(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadBytes(file);
  if (!bytes) return std::nullopt;
  return SplitCp932Lines(*bytes);
}

std::vector<std::string> SplitCp932Lines(std::string_view bytes) { return SplitLines(Cp932ToUtf8(bytes)); }

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadBytes(file);
  if (!bytes) return std::nullopt;
  // Only the byte-order mark selects UTF-8. A file without it is taken as CP932, even if its bytes
  // would also be valid UTF-8.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (std::string_view(*bytes).starts_with(kBom)) return SplitLines(std::string_view(*bytes).substr(kBom.size()));
  return SplitCp932Lines(*bytes);
}

std::optional<TableFile> ReadTableFile(const std::filesystem::path& file) {
  std::optional<std::vector<std::string>> lines = ReadCp932Lines(file);
  if (!lines) return std::nullopt;
  TableFile table;
  // Done before the header is taken, while the list still holds every line that was read.
  table.partial = StripPartialMark(*lines);
  if (lines->empty()) return table;
  // The first line is the header whatever it holds, even "[EOF]".
  table.header = std::move((*lines)[0]);
  // The empty list has returned above, so the subtraction cannot wrap.
  table.lines.reserve(lines->size() - 1);
  for (std::size_t i = 1; i < lines->size(); ++i) {
    // Only the exact text ends the table, and what follows is dropped: "H", "a", "[EOF]", "b"
    // gives header "H", the one line "a" and sawEof set.
    if ((*lines)[i] == "[EOF]") {
      table.sawEof = true;
      break;
    }
    table.lines.push_back(std::move((*lines)[i]));
  }
  return table;
}

std::optional<TableFile> ReadRequiredTable(const std::filesystem::path& file) {
  std::optional<TableFile> table = ReadTableFile(file);
  // A table with a header but no data counts as missing too, which is why MissingDataFileText
  // speaks of both cases at once.
  if (!table || table->lines.empty()) return std::nullopt;
  return table;
}

std::string MissingDataFileText(const std::filesystem::path& file) {
  // Names just the last folder and the file, joined by a backslash on every platform:
  // "/x/data/a.csv" is shown as "data\a.csv".
  return PathToUtf8(file.parent_path().filename()) + "\\" + PathToUtf8(file.filename()) + "がないか、空です。";
}

}  // namespace varnel::platform
