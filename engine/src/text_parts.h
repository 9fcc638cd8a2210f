#pragma once
// Text tests and path parts the engine's rules are written with, one copy for every file.
#include <initializer_list>
#include <string>
#include <string_view>

namespace varnel::engine {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

inline bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> values) {
  for (std::string_view v : values) {
    if (value == v) return true;
  }
  return false;
}

// Name part of a Windows path ("PLAN\PLAN05.DTD" -> "PLAN05.DTD"), the whole text for a bare name.
inline std::string FileNamePart(const std::string& windowsPath) {
  const auto pos = windowsPath.find_last_of('\\');
  return pos == std::string::npos ? windowsPath : windowsPath.substr(pos + 1);
}

// Folder part of a Windows path ("PLAN\PLAN05.DTD" -> "PLAN\"), empty for a bare name.
inline std::string FolderPart(const std::string& windowsPath) {
  const auto pos = windowsPath.find_last_of('\\');
  return pos == std::string::npos ? std::string() : windowsPath.substr(0, pos + 1);
}

}  // namespace varnel::engine
