#include "engine/message_tables.h"

#include "platform/cp932.h"
#include "platform/int_text.h"
#include "platform/splitters.h"

namespace varnel::engine {

namespace {

// The code column may stand between blanks.
std::optional<int> CodeField(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return platform::ParseInt(text);
}

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The third field of a line without quotes, as the comma split gives it.
std::optional<std::string_view> ThirdField(std::string_view line) {
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::size_t third = line.find(',', second + 1);
  return line.substr(second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1);
}

// One key per file, edition and code, whatever characters the first two hold: the file's
// length goes first, and the code (digits) after the last tab.
std::string MessageRowKey(std::string_view fname, std::string_view edition, int code) {
  std::string key = std::to_string(fname.size());
  key.push_back(':');
  key.append(fname).append(edition).push_back('\t');
  key.append(std::to_string(code));
  return key;
}

}  // namespace

std::optional<int> MessageTable::PlainRowCode(std::string_view line) {
  const auto field = ThirdField(line);
  if (!field) return std::nullopt;
  return IsAscii(*field) ? CodeField(*field) : CodeField(platform::Cp932ToUtf8(*field));
}

std::optional<int> MessageTable::RowCode(std::string_view line) {
  // A line without quotes splits at its commas; the code of a table row is ASCII digits.
  if (line.find('"') == std::string_view::npos) return PlainRowCode(line);
  const auto fields = platform::SplitQuotedCsv(line);
  return fields.size() >= 3 ? CodeField(platform::Cp932ToUtf8(fields[2])) : std::nullopt;
}

void MessageTable::Keep(std::string bytes, std::vector<std::pair<std::size_t, std::size_t>> lines) {
  bytes_ = std::move(bytes);
  lines_ = std::move(lines);
  indexed_ = false;
  rows_.clear();
  firstOf_.clear();
}

void MessageTable::Index() const {
  rows_.reserve(lines_.size());
  firstOf_.reserve(lines_.size());
  for (const auto& [begin, end] : lines_) {
    auto fields = platform::SplitQuotedCsv(std::string_view(bytes_).substr(begin, end - begin));
    const int code = *RowCode(std::string_view(bytes_).substr(begin, end - begin));  // kept rows have one
    TNewErrMsgTbl row{platform::Cp932ToUtf8(fields[0]), platform::Cp932ToUtf8(fields[1]), code,
                      fields.size() >= 4 ? std::move(fields[3]) : std::string()};
    firstOf_.try_emplace(MessageRowKey(row.FName, row.YoryoVer, code), rows_.size());
    rows_.push_back(std::move(row));
  }
  indexed_ = true;
}

const std::string* MessageTable::Find(const std::string& key, const std::string& edition, int code) const {
  if (!indexed_) Index();
  const auto it = firstOf_.find(MessageRowKey(key, edition, code));
  return it == firstOf_.end() ? nullptr : &rows_[it->second].MsgCp932;
}

}  // namespace varnel::engine
