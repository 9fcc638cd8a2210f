/*
 * Prepares texts for the width of the page's fields, measuring in CP932 bytes or UTF-16 units.
 */
#include "report/page_texts.h"

#include "platform/cp932.h"

namespace varnel::report {

namespace {

std::string ReplacedChar(const std::string& text, char from, const char* to) {
  std::string out;
  // Works byte by byte: in UTF-8 an ASCII character never occurs inside a longer one.
  for (char c : text) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string CutToBytes(const std::string& text, std::size_t budget) {
  if (platform::Cp932Length(text) <= budget) return text;
  // The dots come on top of the budget.
  return platform::CutToCp932Bytes(text, budget) + "...";
}

std::string WithFullWidthHyphens(const std::string& text) { return ReplacedChar(text, '-', "－"); }
std::string WithFullWidthBlanks(const std::string& text) { return ReplacedChar(text, ' ', "　"); }
std::size_t TextLength(const std::string& text) { return platform::Utf16Length(text); }

}  // namespace varnel::report
