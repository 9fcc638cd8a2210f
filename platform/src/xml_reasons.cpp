#include "platform/xml_reasons.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/cp932.h"
#include "platform/int_text.h"
#include "platform/paths.h"
#include "platform/splitters.h"

namespace varnel::platform {

namespace {

// libxml2's texts end with a line end and may hold one inside ("…encoding !\nBytes: …"):
// one line, without blanks at its end.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

struct Placeholder {
  std::size_t at = 0, length = 0;
  std::string name;  // "str1" … "int1", or "1" … "9"
};

// The place holders of a text; nullopt when a brace opens none the table knows.
std::optional<std::vector<Placeholder>> PlaceholdersOf(std::string_view text) {
  std::vector<Placeholder> found;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    const std::size_t close = text.find('}', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string name(text.substr(at + 1, close - at - 1));
    const bool known = name == "str1" || name == "str2" || name == "str3" || name == "int1" ||
                       (name.size() == 1 && name[0] >= '1' && name[0] <= '9');
    if (!known) return std::nullopt;
    found.push_back({at, close + 1 - at, name});
  }
  return found;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsPart(std::string_view pattern, std::size_t at) {
  return pattern[at] == '%' && at + 1 < pattern.size() && (pattern[at + 1] == 's' || pattern[at + 1] == 'd');
}

std::size_t CapturesOf(std::string_view pattern) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (IsPart(pattern, i)) {
      ++n;
      ++i;
    }
  }
  return n;
}

// The literal text at the start of a pattern, up to its next part.
std::string_view LiteralRun(std::string_view pattern) {
  std::size_t n = 0;
  while (n < pattern.size() && !IsPart(pattern, n)) ++n;
  return pattern.substr(0, n);
}

// Whether text matches pattern whole, "%s" standing for any text and "%d" for an integer;
// the parts they stood for are appended to parts. A "%s" is tried only where the literal
// after it occurs, so that a long message (a content model of thousands of names) is
// matched in a few passes; a text that would take more than budget tries (a value that
// repeats the pattern's words) matches not.
bool Match(std::string_view pattern, std::string_view text, std::vector<std::string>& parts, std::size_t& budget) {
  if (pattern.empty()) return text.empty();
  if (budget == 0) return false;
  --budget;
  if (!IsPart(pattern, 0)) {
    const std::string_view literal = LiteralRun(pattern);
    if (!text.starts_with(literal)) return false;
    return Match(pattern.substr(literal.size()), text.substr(literal.size()), parts, budget);
  }
  const std::string_view rest = pattern.substr(2);
  if (pattern[1] == 'd') {
    std::size_t n = text.starts_with('-') ? 1 : 0;
    while (n < text.size() && IsDigit(text[n])) {
      ++n;
      parts.emplace_back(text.substr(0, n));
      if (Match(rest, text.substr(n), parts, budget)) return true;
      parts.pop_back();
    }
    return false;
  }
  if (rest.empty()) {
    parts.emplace_back(text);
    return true;
  }
  const std::string_view next = LiteralRun(rest);
  for (std::size_t n = next.empty() ? 0 : text.find(next); n != std::string_view::npos && n <= text.size();
       n = next.empty() ? n + 1 : text.find(next, n + 1)) {
    parts.emplace_back(text.substr(0, n));
    if (Match(rest, text.substr(n), parts, budget)) return true;
    parts.pop_back();
  }
  return false;
}

// The row's text with the error's parts in place; nullopt when the row does not fit it.
std::optional<std::string> Fill(const XmlReasonRow& row, const XmlErrorParts& error, const std::string& message) {
  std::vector<std::string> captured;
  std::size_t budget = 1'000;
  if (!row.pattern.empty() && !Match(row.pattern, message, captured, budget)) {
    return std::nullopt;
  }
  const auto value = [&](const std::string& name) -> std::string {
    if (name == "str1") return OneLine(error.str1);
    if (name == "str2") return OneLine(error.str2);
    if (name == "str3") return OneLine(error.str3);
    if (name == "int1") return error.int1 != 0 ? std::to_string(error.int1) : std::string();
    const std::size_t n = static_cast<std::size_t>(name[0] - '1');
    return n < captured.size() ? captured[n] : std::string();
  };
  const std::vector<Placeholder> holders = *PlaceholdersOf(row.text);  // checked when read
  std::string out;
  std::size_t from = 0;
  for (const Placeholder& holder : holders) {
    std::string part = value(holder.name);
    if (part.empty()) return std::nullopt;  // a part this error does not carry
    out.append(row.text, from, holder.at - from).append(part);
    from = holder.at + holder.length;
  }
  out.append(row.text, from);
  return out;
}

std::string ShownTable() { return std::string("CheckFile\\") + kXmlReasonTable; }

struct Loaded {
  std::mutex mutex;
  bool read = false;
  std::optional<XmlReasonTable> table;
  std::optional<std::string> failure;
};

// Kept to the end of the process and never taken apart, as the findings catalogue is.
Loaded& ProcessTable() {
  static Loaded* const loaded = new Loaded;
  return *loaded;
}

// Reads the table once; the caller holds the lock.
void ReadOnce(Loaded& loaded, const std::filesystem::path& file) {
  if (loaded.read) return;
  loaded.read = true;
  const auto bytes = ReadFileBytes(PathToUtf8(file));
  std::string failure;
  if (bytes && !bytes->empty()) loaded.table = XmlReasonTable::ParseBytes(*bytes, &failure);
  if (!loaded.table) loaded.failure = failure.empty() ? MissingDataFileText(file) : failure;
}

std::optional<std::string> ReadInto(Loaded& loaded, const std::filesystem::path& file) {
  const std::lock_guard<std::mutex> lock(loaded.mutex);
  ReadOnce(loaded, file);
  return loaded.failure;
}

}  // namespace

// The text the rows view: the table's lines, and the fields of rows with quotes split into
// copies.
struct XmlReasonTable::Storage {
  std::string text;
  std::deque<std::string> quoted;
};

std::optional<XmlReasonTable> XmlReasonTable::Parse(const std::vector<std::string>& lines, std::string* failure) {
  auto storage = std::make_shared<Storage>();
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size();
  storage->text.reserve(size);
  for (const std::string& line : lines) storage->text += line;
  std::vector<std::string_view> views;
  views.reserve(lines.size());
  std::size_t at = 0;
  for (const std::string& line : lines) {
    views.push_back(std::string_view(storage->text).substr(at, line.size()));
    at += line.size();
  }
  return ParseLines(views, std::move(storage), failure);
}

std::optional<XmlReasonTable> XmlReasonTable::ParseBytes(std::string_view cp932, std::string* failure) {
  auto storage = std::make_shared<Storage>();
  storage->text = Cp932ToUtf8(cp932);
  const std::vector<std::string_view> lines = SplitLineViews(storage->text);
  return ParseLines(lines, std::move(storage), failure);
}

std::optional<XmlReasonTable> XmlReasonTable::ParseLines(const std::vector<std::string_view>& lines,
                                                         std::shared_ptr<Storage> storage, std::string* failure) {
  XmlReasonTable table;
  table.rows_.reserve(lines.size());
  const auto fail = [&](std::size_t line, const std::string& why) {
    if (failure) *failure = ShownTable() + "の" + std::to_string(line) + "行目: " + why;
    return std::nullopt;
  };
  std::vector<std::string_view> f;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view text = lines[i];
    if (text == "[EOF]") break;
    if (text.empty()) continue;
    SplitQuotedCsvViews(text, f, storage->quoted);
    if (f.size() < 4) return fail(i + 1, "項目が足りません。");
    XmlReasonRow row;
    row.line = static_cast<int>(i) + 1;
    const std::optional<int> code = ParseInt(f[0]);
    if (!code || *code <= 0) return fail(i + 1, "コード「" + std::string(f[0]) + "」が正しくありません。");
    row.code = *code;
    row.name = f[1];
    row.pattern = f[2];
    row.text = f[3];
    if (row.text.empty()) return fail(i + 1, "メッセージがありません。");
    const auto holders = PlaceholdersOf(row.text);
    if (!holders) return fail(i + 1, "{str1}、{str2}、{str3}、{int1}、{1}から{9}のほかに{}があります。");
    const std::size_t captures = CapturesOf(row.pattern);
    for (const Placeholder& holder : *holders) {
      if (IsDigit(holder.name[0]) && static_cast<std::size_t>(holder.name[0] - '0') > captures) {
        return fail(i + 1, "{" + holder.name + "}に当たる部分が英文の型にありません。");
      }
    }
    table.first_.emplace_back(row.code, table.rows_.size());
    table.rows_.push_back(row);
  }
  if (table.rows_.empty()) {
    if (failure) *failure = MissingDataFileText(std::filesystem::path("CheckFile") / kXmlReasonTable);
    return std::nullopt;
  }
  // By code, each code's rows in the table's order: the first of a code is its first row.
  std::stable_sort(table.first_.begin(), table.first_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  table.first_.erase(std::unique(table.first_.begin(), table.first_.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     table.first_.end());
  table.text_ = std::move(storage);
  return table;
}

const std::size_t* XmlReasonTable::First(int code) const {
  const auto it = std::lower_bound(first_.begin(), first_.end(), code,
                                   [](const auto& entry, int c) { return entry.first < c; });
  return it != first_.end() && it->first == code ? &it->second : nullptr;
}

std::optional<std::string> XmlReasonTable::Text(const XmlErrorParts& error) const {
  const std::size_t* first = First(error.code);
  if (first == nullptr) return std::nullopt;
  const std::string message = OneLine(error.message);
  for (std::size_t i = *first; i < rows_.size(); ++i) {
    if (rows_[i].code != error.code) continue;
    if (auto text = Fill(rows_[i], error, message)) return text;
  }
  return std::nullopt;
}

std::optional<std::string> LoadXmlReasons(const std::filesystem::path& programFolder) {
  return ReadInto(ProcessTable(), programFolder / "CheckFile" / kXmlReasonTable);
}

std::optional<std::string> LoadXmlReasonsFrom(const std::filesystem::path& table) {
  return ReadInto(ProcessTable(), table);
}

const XmlReasonTable* XmlReasons() {
  Loaded& loaded = ProcessTable();
  const std::lock_guard<std::mutex> lock(loaded.mutex);
  ReadOnce(loaded, ProgramFolder() / "CheckFile" / kXmlReasonTable);
  return loaded.table ? &*loaded.table : nullptr;
}

std::string XmlReasonText(const XmlErrorParts& error) {
  if (const XmlReasonTable* table = XmlReasons()) {
    if (auto text = table->Text(error)) return *text;
  }
  std::string english = OneLine(error.message);
  if (english.empty()) english = "XML error";
  return english + " (libxml2 " + std::to_string(error.code) + ")";
}

}  // namespace varnel::platform
