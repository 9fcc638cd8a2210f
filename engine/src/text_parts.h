#pragma once
// Text tests and path parts the engine's rules are written with, one copy for every file.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text_parts.h"

namespace varnel::engine {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

inline bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> values) {
  for (std::string_view v : values) {
    if (value == v) return true;
  }
  return false;
}

using platform::FileNamePart;
using platform::FolderPart;

}  // namespace varnel::engine
