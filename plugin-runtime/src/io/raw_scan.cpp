#include "runtime/raw_scan.h"

#include <fstream>
#include <stdexcept>

#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/upper_case.h"

namespace varnel::runtime {
namespace {

constexpr std::size_t kBlock = 1024;
constexpr std::size_t kDtdVersionBlock = 16384;

bool OnlyBlanks(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') return false;
  return true;
}

// Where the carried tail of a full block starts (npos: nothing carried).
std::size_t CarryStart(const std::string& text) {
  const std::size_t last = text.find_last_of("<>");
  if (last == std::string::npos) return std::string::npos;
  if (text[last] == '<') return last;
  const std::size_t open = last == 0 ? std::string::npos : text.rfind('<', last - 1);
  if (open == std::string::npos) return std::string::npos;
  const bool closing = open + 1 < text.size() && text[open + 1] == '/';
  if (closing && OnlyBlanks(std::string_view(text).substr(last + 1))) return std::string::npos;
  return open;
}

// The raw block scan: the CP932 bytes after the first open tag up to the next "<",
// nullopt when absent or on a read failure.
std::optional<std::string> ScanOpenTag(const std::filesystem::path& file, const std::string& tag) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string carry;
  std::string block(kBlock, '\0');
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(kBlock));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return std::nullopt;
    platform::ProcessMessages();
    std::string text = carry + block.substr(0, got);
    carry.clear();
    if (got == kBlock) {
      const std::size_t cut = CarryStart(text);
      if (cut != std::string::npos) {
        carry = text.substr(cut);
        text.resize(cut);
      }
    }
    const std::size_t at = text.find(tag);
    if (at != std::string::npos) {
      const std::size_t from = at + tag.size();
      const std::size_t end = text.find('<', from);
      return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }
    if (got < kBlock) return std::nullopt;
  }
}

}  // namespace

std::string FindInRawFile(const std::filesystem::path& file, std::string_view text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("ファイル " + file.string() + " を開けません。");
  if (text.empty()) return "F";
  const std::size_t n = platform::Utf8ToUtf32(text).size();
  std::u32string carry;
  std::string block(kBlock, '\0');
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(kBlock));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return "F";
    // Each block is converted on its own: a character cut by the boundary is lost.
    std::u32string searched = carry + platform::Utf8ToUtf32(platform::Cp932ToUtf8(std::string_view(block.data(), got)));
    if (platform::Utf32ToUtf8(searched).find(text) != std::string::npos) return "T";
    carry = searched.size() > n ? searched.substr(searched.size() - n) : searched;
  }
}

std::string ReadRawElementValue(std::string_view elementName, const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  const std::string tag = "<" + platform::Utf8ToCp932(elementName) + ">";
  const auto value = ScanOpenTag(file, tag);
  return value ? platform::Cp932ToUtf8(*value) : std::string();
}

bool HasDtdVersionElement(const std::filesystem::path& file) {
  return ScanOpenTag(file, platform::Utf8ToCp932("<DTDバージョン>")).has_value();
}

std::optional<std::string> ScanDtdVersion(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  std::string block(kDtdVersionBlock, '\0');
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(kDtdVersionBlock));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return std::nullopt;
    text += platform::Cp932ToUtf8(std::string_view(block.data(), got));
    const std::string upper = platform::AsciiUpperCase(text);
    const std::size_t key = upper.find("DTD_VERSION");
    if (key != std::string::npos) {
      const std::size_t open = text.find('"', key + 11);
      const std::size_t close = open == std::string::npos ? std::string::npos : text.find('"', open + 1);
      // The value is taken whole, also when it crosses a block boundary.
      if (close != std::string::npos) return text.substr(open + 1, close - open - 1);
    }
    if (got < kDtdVersionBlock) return std::nullopt;
  }
}

}  // namespace varnel::runtime
