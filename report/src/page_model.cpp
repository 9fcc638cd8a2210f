/*
 * Finds and changes the named items of a report page, and builds the numbered names by which the
 * rows of a table are reached.
 */
#include "report/page_model.h"

namespace varnel::report {

PageItem* Page::Field(std::string_view fieldName) {
  for (PageItem& item : items) {
    if (!item.name.empty() && item.name == fieldName) return &item;
  }
  return nullptr;
}

const PageItem* Page::Field(std::string_view fieldName) const {
  for (const PageItem& item : items) {
    if (!item.name.empty() && item.name == fieldName) return &item;
  }
  return nullptr;
}

bool Page::Set(std::string_view fieldName, const std::string& text) {
  PageItem* item = Field(fieldName);
  if (!item) return false;
  item->text = text;
  return true;
}

// Each {name} gives way to that field's text: with Page1 holding 3, "{Page1} / 9" becomes "3 / 9".
// Text put in is not scanned again, and an unknown name leaves nothing behind.
std::string Page::Expanded(const PageItem& item) const {
  std::string out;
  std::size_t at = 0;
  while (at < item.text.size()) {
    const auto open = item.text.find('{', at);
    const auto close = open == std::string::npos ? open : item.text.find('}', open);
    // Without a closing brace the rest is copied as it stands.
    if (close == std::string::npos) {
      out += item.text.substr(at);
      break;
    }
    out += item.text.substr(at, open - at);
    const PageItem* field = Field(std::string_view(item.text).substr(open + 1, close - open - 1));
    if (field) out += field->text;
    at = close + 1;
  }
  return out;
}

std::string FieldName(std::string_view column, int row, bool pad2) {
  std::string number = std::to_string(row);
  if (pad2 && number.size() < 2) number = "0" + number;
  return std::string(column) + number;
}

}  // namespace varnel::report
