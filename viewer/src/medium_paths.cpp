#include "viewer/medium_paths.h"

#include <system_error>

#include "platform/paths.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

fs::path Utf8Path(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

}  // namespace

std::string NativeSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (IsSeparator(c)) c = kSep;
  }
  return out;
}

std::string JoinPath(std::string_view base, std::string_view rel) {
  while (!rel.empty() && IsSeparator(rel.front())) rel.remove_prefix(1);
  if (rel.empty()) return std::string(base);
  std::string out = WithTrailingSeparator(base);
  if (base.empty()) out.clear();
  out += NativeSeparators(rel);
  return out;
}

std::string WithTrailingSeparator(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || !IsSeparator(out.back())) out += kSep;
  return out;
}

std::string StripOneTrailingSeparator(std::string_view path) {
  if (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

std::string ExtensionOf(std::string_view path) {
  const auto dot = path.find_last_of('.');
  const auto sep = path.find_last_of("\\/");
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
  return std::string(path.substr(dot));
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    parts.emplace_back(text.substr(start, at - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool IsNetworkPath(std::string_view path) { return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

std::optional<fs::path> MediumFiles::Find(std::string_view path) const {
  const fs::path wanted = Utf8Path(NativeSeparators(path)).lexically_normal();
  std::error_code ec;
  if (root_.empty()) {
    if (fs::exists(fs::symlink_status(wanted, ec))) return wanted;
    return std::nullopt;
  }
  const fs::path root = Utf8Path(NativeSeparators(root_)).lexically_normal();
  const fs::path rel = wanted.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  if (rel == ".") {
    if (fs::is_directory(root, ec)) return root;
    return std::nullopt;
  }
  return platform::FindPathNoCase(root, platform::ToWindowsPath(rel));
}

bool MediumFiles::IsFolder(std::string_view path) const {
  const auto found = Find(path);
  std::error_code ec;
  return found && fs::is_directory(*found, ec);
}

bool MediumFiles::IsFile(std::string_view path) const {
  const auto found = Find(path);
  std::error_code ec;
  return found && fs::is_regular_file(*found, ec);
}

}  // namespace varnel::viewer
