#pragma once
// The parser's reasons in the user's language. libxml2 tells why a file does not parse or
// does not follow its DTD in English; the table CheckFile\XmlParserMsg.CSV gives each of its
// error codes a Japanese text with the error's parts in place, read once per process.
//
// A row: code, the code's name in libxml2 (for the reader), an English pattern (empty, or
// the message with "%s" and "%d" where its parts stand), the text. Place holders of the
// text: {str1} {str2} {str3} {int1}, the parts libxml2 gives with the error, and {1} … {9},
// the parts of the message its pattern took. A code may have several rows: the first whose
// pattern matches and whose place holders all have a value speaks.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/export.h"

namespace varnel::platform {

inline constexpr const char* kXmlReasonTable = "XmlParserMsg.CSV";

// What libxml2 tells of one error.
struct XmlErrorParts {
  int code = 0;
  std::string message;  // English
  std::string str1, str2, str3;
  int int1 = 0;
};

struct XmlReasonRow {
  int code = 0;
  std::string name;
  std::string pattern;  // "" matches every message of the code
  std::string text;
  int line = 0;         // of the table
};

class VARNEL_XML_API XmlReasonTable {
 public:
  // Nullopt with the file and line of the first faulty row, or naming the file when it has
  // no row at all.
  static std::optional<XmlReasonTable> Parse(const std::vector<std::string>& lines, std::string* failure);
  // The text of the first row of the error's code that fits it; nullopt when none does.
  std::optional<std::string> Text(const XmlErrorParts& error) const;
  bool Has(int code) const { return first_.contains(code); }
  const std::vector<XmlReasonRow>& Rows() const { return rows_; }

 private:
  std::vector<XmlReasonRow> rows_;       // in the table's order
  std::map<int, std::size_t> first_;     // the first row of each code
};

// Reads the table below the program folder (CheckFile\XmlParserMsg.CSV), once per process;
// the failure names the file ("CheckFile\XmlParserMsg.CSVがないか、空です。", or its faulty line).
VARNEL_XML_API std::optional<std::string> LoadXmlReasons(const std::filesystem::path& programFolder);
// Reads the table at this path instead (a program whose folder holds it elsewhere).
VARNEL_XML_API std::optional<std::string> LoadXmlReasonsFrom(const std::filesystem::path& table);
// The process's table: the one loaded, else the program folder's; null when it cannot be read.
VARNEL_XML_API const XmlReasonTable* XmlReasons();

// The reason of one error: its row's text, or, where no row fits, libxml2's text with its
// code ("… (libxml2 1871)"), so that nothing is passed over in silence.
VARNEL_XML_API std::string XmlReasonText(const XmlErrorParts& error);

}  // namespace varnel::platform
