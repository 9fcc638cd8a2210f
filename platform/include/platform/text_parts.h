#pragma once
// Small text operations every part of the system writes its rules with.
#include <string>
#include <string_view>

namespace varnel::platform {

// Every occurrence of from, left to right, replaced; an empty from changes nothing.
inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Leading and trailing blanks and control characters (anything up to " ") removed.
inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Name part of a Windows path ("PLAN\PLAN05.DTD" -> "PLAN05.DTD"), the whole text for a bare name.
inline std::string FileNamePart(std::string_view windowsPath) {
  const auto pos = windowsPath.find_last_of('\\');
  return std::string(pos == std::string_view::npos ? windowsPath : windowsPath.substr(pos + 1));
}

// Folder part of a Windows path ("PLAN\PLAN05.DTD" -> "PLAN\"), empty for a bare name.
inline std::string FolderPart(std::string_view windowsPath) {
  const auto pos = windowsPath.find_last_of('\\');
  return pos == std::string_view::npos ? std::string() : std::string(windowsPath.substr(0, pos + 1));
}

// The same for a path that may be native or Windows: "\" and "/" both separate.
inline std::string AnyFileNamePart(std::string_view path) {
  const auto pos = path.find_last_of("\\/");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

inline std::string AnyFolderPart(std::string_view path) {
  const auto pos = path.find_last_of("\\/");
  return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

// Extension of a Windows path with its dot, from the last "." of the last component
// ("SUB\D0PL001Z.P21" -> ".P21"); empty when that component has no dot.
inline std::string ExtensionPart(std::string_view windowsPath) {
  const auto dot = windowsPath.find_last_of('.');
  const auto cut = windowsPath.find_last_of("\\/:");
  if (dot == std::string_view::npos || (cut != std::string_view::npos && cut > dot)) return {};
  return std::string(windowsPath.substr(dot));
}

// The path with its extension replaced by extension (a dot included), or with extension
// appended when it has none; "" as extension removes it.
inline std::string WithExtension(std::string_view windowsPath, std::string_view extension) {
  const std::string old = ExtensionPart(windowsPath);
  return std::string(windowsPath.substr(0, windowsPath.size() - old.size())) + std::string(extension);
}

// A full path for the user: a folder (a medium root as given, native or Windows) and a
// Windows path below it, written throughout with the folder's own separator, so that
// "/media/a/" and "DRAWINGS\CON" read "/media/a/DRAWINGS/CON" and "E:\" reads "E:\DRAWINGS\CON".
inline std::string FullPathText(std::string_view folder, std::string_view windowsRel) {
  const bool slashes = folder.find('\\') == std::string_view::npos && folder.find('/') != std::string_view::npos;
  std::string text(folder);
  if (!text.empty() && text.back() != '\\' && text.back() != '/') text += slashes ? '/' : '\\';
  for (char c : windowsRel) text += slashes && c == '\\' ? '/' : c;
  return text;
}

// The text ends with either separator.
inline bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

}  // namespace varnel::platform
