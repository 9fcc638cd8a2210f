// Reading back the lister's output line.
#include "engine/drawing_layers.h"

namespace varnel::engine {

std::vector<std::string> SplitLayerNames(const std::string& content) {
  std::string text;
  text.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') {
      ++i;
      continue;
    }
    text.push_back(content[i]);
  }
  if (!text.empty() && text.back() == '\t') text.pop_back();

  // TAB-delimited with double quotes grouping, as the string list's delimited text:
  // blanks never separate; a quoted item runs to its closing quote ("" is one quote).
  std::vector<std::string> items;
  std::size_t p = 0;
  while (p < text.size()) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < text.size()) {
        if (text[p] == '"') {
          if (p + 1 < text.size() && text[p + 1] == '"') {
            item.push_back('"');
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item.push_back(text[p++]);
      }
    } else {
      while (p < text.size() && text[p] != '\t') item.push_back(text[p++]);
    }
    items.push_back(std::move(item));
    if (p < text.size() && text[p] == '\t') {
      ++p;
      if (p == text.size()) items.emplace_back();  // a TAB at the very end closes one more, empty item
    }
  }
  return items;
}

}  // namespace varnel::engine
