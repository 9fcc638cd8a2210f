#include "shared/raw_scan.h"

#include <fstream>
#include <functional>
#include <system_error>

#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/upper_case.h"

namespace varnel::shared {

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

// Where the tail held back for the next block begins (text.size() when nothing is).
// "<" and ">" are never CP932 trail bytes, so a byte scan is safe.
std::size_t HeldBackFrom(const std::string& text) {
  const std::size_t mark = text.find_last_of("<>");
  if (mark == std::string::npos) return text.size();
  if (text[mark] == '<') return mark;
  const std::size_t open = text.rfind('<', mark);
  if (open == std::string::npos) return text.size();
  if (open + 1 < text.size() && text[open + 1] == '/') {
    bool blanksOnly = true;
    for (std::size_t i = mark + 1; i < text.size() && blanksOnly; ++i) blanksOnly = IsBlank(text[i]);
    if (blanksOnly) return text.size();
  }
  return open;
}

// Feeds visit the searchable CP932 text of each block (the held-back tail of the block
// before in front); visit returns true to stop. At the end of the file the last tail is
// searched too. False when the file cannot be opened or read.
bool ForEachBlock(const fs::path& file, std::size_t blockSize, const std::function<bool(const std::string&)>& visit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string carry;
  std::string block(blockSize == 0 ? 1 : blockSize, '\0');
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return false;
    platform::ProcessMessages();
    std::string text = carry + block.substr(0, got);
    carry.clear();
    const bool full = got == block.size();
    if (full) {
      const std::size_t cut = HeldBackFrom(text);
      carry = text.substr(cut);
      text.erase(cut);
    }
    if (visit(text) || !full) return true;
  }
}

std::string Tag(std::string_view elementName) { return "<" + platform::Utf8ToCp932(elementName) + ">"; }

std::optional<std::string> FirstValue(const fs::path& file, const std::string& tag, std::size_t blockSize,
                                      RawScanStatus* status) {
  std::optional<std::string> value;
  const bool read = ForEachBlock(file, blockSize, [&](const std::string& text) {
    const std::size_t at = text.find(tag);
    if (at == std::string::npos) return false;
    const std::size_t from = at + tag.size();
    const std::size_t end = text.find('<', from);
    value = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    return true;
  });
  *status = !read ? RawScanStatus::ReadFailed : value ? RawScanStatus::Found : RawScanStatus::NotFound;
  return read ? value : std::nullopt;
}

}  // namespace

RawElementText ScanElementText(const fs::path& file, std::string_view elementName, std::size_t blockSize) {
  RawElementText result;
  if (!Exists(file)) {
    result.status = RawScanStatus::NoFile;
    return result;
  }
  if (auto value = FirstValue(file, Tag(elementName), blockSize, &result.status)) {
    result.value = platform::Cp932ToUtf8(*value);
  }
  return result;
}

std::optional<std::vector<std::vector<std::string>>> ScanElementTexts(const fs::path& file,
                                                                       std::span<const std::string> elementNames,
                                                                       std::size_t blockSize) {
  std::vector<std::vector<std::string>> values(elementNames.size());
  if (!Exists(file)) return values;
  std::vector<std::string> tags;
  for (const std::string& name : elementNames) tags.push_back(Tag(name));
  const bool read = ForEachBlock(file, blockSize, [&](const std::string& text) {
    for (std::size_t i = 0; i < tags.size(); ++i) {
      for (auto at = text.find(tags[i]); at != std::string::npos; at = text.find(tags[i], at + 1)) {
        const std::size_t from = at + tags[i].size();
        const std::size_t end = text.find('<', from);
        if (end == std::string::npos) continue;
        values[i].push_back(platform::Cp932ToUtf8(std::string_view(text).substr(from, end - from)));
      }
    }
    return false;
  });
  if (!read) return std::nullopt;
  return values;
}

bool HasDtdVersionElement(const fs::path& file) {
  if (!Exists(file)) return false;
  RawScanStatus status;
  return FirstValue(file, Tag("DTDバージョン"), kElementBlock, &status).has_value();
}

std::optional<bool> ContainsRawText(const fs::path& file, std::string_view text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  if (text.empty()) return false;
  const std::size_t n = platform::Utf8ToUtf32(text).size();
  std::u32string carry;
  std::string block(kElementBlock, '\0');
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return false;
    // Each block is converted on its own: a character cut by the boundary is lost.
    const std::u32string searched =
        carry + platform::Utf8ToUtf32(platform::Cp932ToUtf8(std::string_view(block.data(), got)));
    if (platform::Utf32ToUtf8(searched).find(text) != std::string::npos) return true;
    carry = searched.size() > n ? searched.substr(searched.size() - n) : searched;
  }
}

std::optional<QuotedValue> ScanQuotedValue(const fs::path& file, const QuotedValueScan& scan) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;   // UTF-8 with convertEachBlock, else CP932
  std::string upper;  // text ASCII-upper-cased, with ignoreKeyCase
  const std::string& haystack = scan.ignoreKeyCase ? upper : text;
  std::vector<std::size_t> keyAt(scan.keys.size(), std::string::npos);
  std::size_t searchedTo = 0;
  std::string block(scan.blockSize == 0 ? 1 : scan.blockSize, '\0');
  const auto finish = [&](std::string value, bool closed) {
    return QuotedValue{scan.convertEachBlock ? std::move(value) : platform::Cp932ToUtf8(value), closed};
  };
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return std::nullopt;
    platform::ProcessMessages();
    const std::string_view bytes(block.data(), got);
    const std::string added = scan.convertEachBlock ? platform::Cp932ToUtf8(bytes) : std::string(bytes);
    text += added;
    if (scan.ignoreKeyCase) upper += platform::AsciiUpperCase(added);
    const bool atEnd = got < block.size();
    // Each key's first place in the text read so far; only the new text (and the
    // key's length before it) is searched again.
    for (std::size_t i = 0; i < scan.keys.size(); ++i) {
      if (keyAt[i] != std::string::npos || scan.keys[i].empty()) continue;
      const std::size_t overlap = scan.keys[i].size() - 1;
      keyAt[i] = haystack.find(scan.keys[i], searchedTo > overlap ? searchedTo - overlap : 0);
    }
    searchedTo = haystack.size();
    for (std::size_t i = 0; i < scan.keys.size(); ++i) {
      if (keyAt[i] == std::string::npos) continue;
      // The first key found decides; its value may still be coming.
      const std::size_t open = text.find('"', keyAt[i] + scan.keys[i].size());
      if (open == std::string::npos) {
        if (atEnd) return std::nullopt;
        break;
      }
      const std::size_t close = text.find('"', open + 1);
      if (close != std::string::npos) return finish(text.substr(open + 1, close - open - 1), true);
      if (atEnd) return finish(text.substr(open + 1), false);
      break;
    }
    if (atEnd) return std::nullopt;
  }
}

std::optional<QuotedValue> ScanDtdVersion(const fs::path& file) {
  return ScanQuotedValue(file, QuotedValueScan{{"DTD_VERSION"}, true, true, kQuotedValueBlock});
}

std::string DtdVersionOf(const fs::path& file, bool photoFile, bool unclosedCounts) {
  if (const auto version = ScanDtdVersion(file); version && (version->closed || unclosedCounts)) return version->value;
  return photoFile && HasDtdVersionElement(file) ? "1" : "?";
}

}  // namespace varnel::shared
