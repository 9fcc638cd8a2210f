#include "mainwin/app/command_line.h"

#include <system_error>

#include "platform/int_text.h"

namespace varnel::mainwin {

bool ParseStrictInt(std::string_view text, int* value) {
  const auto parsed = platform::ParseInt(text);
  if (parsed) *value = *parsed;
  return parsed.has_value();
}

bool HasNetworkFolder(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  const std::string_view folder = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
  return folder.find("\\\\") != std::string_view::npos;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.empty()) {
    line.mode = RunMode::Interactive;
    return line;
  }
  if (args.size() == 5) {
    line.mode = RunMode::Registration;
    line.regCallerCaption = args[0];
    line.regChkTblDir = args[3];
    return line;
  }
  if (args.size() < 3 || args[0].empty() || args[1].empty() || args[2].empty()) return line;

  line.mode = RunMode::Batch;
  line.indexPattern = args[0];
  line.outPath = args[1];
  if (!ParseStrictInt(args[2], &line.checkSel)) {
    line.failure = "チェック選択番号が整数ではありません。: " + args[2];
  } else if (HasNetworkFolder(args[0])) {
    line.failure = kNetworkPathMessage;
  }
  return line;
}

namespace {

// The text of path made absolute against base, in the same (UTF-8) text form.
std::string AbsoluteAgainst(const std::string& text, const std::filesystem::path& base) {
  const std::filesystem::path path(std::u8string(text.begin(), text.end()));
  if (path.is_absolute() || base.empty()) return text;
  const std::u8string joined = (base / path).lexically_normal().u8string();
  return std::string(joined.begin(), joined.end());
}

}  // namespace

CommandLine WithAbsoluteBatchPaths(CommandLine line, const std::filesystem::path& callerFolder) {
  if (line.mode != RunMode::Batch) return line;
  line.indexPattern = AbsoluteAgainst(line.indexPattern, callerFolder);
  line.outPath = AbsoluteAgainst(line.outPath, callerFolder);
  return line;
}

std::filesystem::path CallerFolder() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path() : folder;
}

}  // namespace varnel::mainwin
