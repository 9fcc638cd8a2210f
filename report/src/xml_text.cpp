#include "report/xml_text.h"

#include <fstream>
#include <functional>
#include <system_error>

#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/paths.h"

namespace varnel::report {

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the tail that must wait for the next block begins (text.size() when none).
// "<" and ">" never occur as CP932 trail bytes, so a byte scan is safe.
std::size_t HeldBackFrom(const std::string& text) {
  const auto mark = text.find_last_of("<>");
  if (mark == std::string::npos) return text.size();
  if (text[mark] == '<') return mark;
  const auto open = text.rfind('<', mark);
  if (open == std::string::npos) return text.size();
  if (open + 1 < text.size() && text[open + 1] == '/') {
    bool blanksOnly = true;
    for (std::size_t i = mark + 1; i < text.size(); ++i) blanksOnly = blanksOnly && IsBlank(text[i]);
    if (blanksOnly) return text.size();
  }
  return open;
}

// Feeds the file block by block (with the held-back tail in front) to visit, which
// returns true to stop. False on a read failure.
bool ScanBlocks(const fs::path& file, std::size_t blockSize, const std::function<bool(const std::string&)>& visit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string carry;
  std::string buffer(blockSize == 0 ? 1 : blockSize, '\0');
  for (;;) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return false;
    std::string text = carry + buffer.substr(0, got);
    carry.clear();
    const bool full = got == buffer.size();
    if (full) {
      const std::size_t cut = HeldBackFrom(text);
      carry = text.substr(cut);
      text.erase(cut);
    }
    if (visit(text)) return true;
    if (!full) {
      // The end of the file: a held-back tail is part of nothing more.
      return true;
    }
    platform::ProcessMessages();
  }
}

std::string Pattern(const std::string& name) { return "<" + platform::Utf8ToCp932(name) + ">"; }

}  // namespace

std::string ReadXmlElementText(const std::string& name, const fs::path& file, std::size_t blockSize) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  const std::string pattern = Pattern(name);
  std::string value;
  const bool ok = ScanBlocks(file, blockSize, [&](const std::string& text) {
    const auto at = text.find(pattern);
    if (at == std::string::npos) return false;
    const auto from = at + pattern.size();
    const auto end = text.find('<', from);
    value = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    return true;
  });
  return ok ? platform::Cp932ToUtf8(value) : std::string();
}

std::optional<std::vector<std::string>> ReadXmlElementTexts(const std::vector<std::string>& names, const fs::path& file,
                                                            std::size_t blockSize) {
  std::vector<std::string> result(names.size());
  std::error_code ec;
  if (!fs::exists(file, ec)) return result;
  std::vector<std::string> patterns;
  for (const auto& n : names) patterns.push_back(Pattern(n));
  const bool ok = ScanBlocks(file, blockSize, [&](const std::string& text) {
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      for (auto at = text.find(patterns[i]); at != std::string::npos; at = text.find(patterns[i], at + 1)) {
        const auto from = at + patterns[i].size();
        const auto end = text.find('<', from);
        if (end == std::string::npos) continue;
        if (!result[i].empty()) result[i] += platform::Utf8ToCp932("、");
        result[i] += text.substr(from, end - from);
      }
    }
    return false;
  });
  if (!ok) return std::nullopt;
  for (auto& value : result) value = platform::Cp932ToUtf8(value);
  return result;
}

std::string GetDoctypeDtdName(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text;
  std::string buffer(16384, '\0');
  for (;;) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    text.append(buffer, 0, got);
    for (const char* head : {"!DOCTYPE constdata SYSTEM", "!DOCTYPE gyomudata SYSTEM"}) {
      const auto at = text.find(head);
      if (at == std::string::npos) continue;
      const auto open = text.find('"', at);
      if (open == std::string::npos) break;
      const auto close = text.find('"', open + 1);
      if (close == std::string::npos) break;
      return platform::Cp932ToUtf8(text.substr(open + 1, close - open - 1));
    }
    if (got < buffer.size()) return {};
  }
}

std::string GetEditionFromStandardElement(const fs::path& workFolder, const std::string& xmlPath,
                                          const std::string& defaultEdition) {
  const std::string value =
      ReadXmlElementText("適用要領基準", platform::JoinWindowsPath(workFolder, "CD\\" + xmlPath));
  static const std::pair<const char*, const char*> kTable[] = {
      {"土木201603-01", "H2803"}, {"土木201703-01", "H2903"}, {"土木201803-01", "H3003"},
      {"土木201903-01", "H3103"}, {"土木202103-01", "R0303"}, {"土木202203-01", "R0403"},
      {"土木202303-01", "R0503"}, {"土木202403-01", "R0603"}, {"土木202602-01", "R0802"}};
  if (value == "土木202003-01") return xmlPath == "SURVEY\\SURVEY.XML" ? "R0303" : "R0203";
  for (const auto& [standard, edition] : kTable) {
    if (value == standard) return edition;
  }
  return defaultEdition;
}

}  // namespace varnel::report
