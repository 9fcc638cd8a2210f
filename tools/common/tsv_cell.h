#pragma once
// One TSV cell of a dump: tabs and line ends inside a text would break the line, so they
// are shown escaped.
#include <string>

namespace varnel::tools {

inline std::string TsvCell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out.push_back(c);
  }
  return out;
}

}  // namespace varnel::tools
