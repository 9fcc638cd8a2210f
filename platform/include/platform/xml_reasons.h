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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// Its texts view the table's own copy of its text.
struct XmlReasonRow {
  int code = 0;
  std::string_view name;
  std::string_view pattern;  // "" matches every message of the code
  std::string_view text;
  int line = 0;              // of the table
};

class VARNEL_XML_API XmlReasonTable {
 public:
  // Nullopt with the file and line of the first faulty row, or naming the file when it has
  // no row at all.
  static std::optional<XmlReasonTable> Parse(const std::vector<std::string>& lines, std::string* failure);
  // The same of the table's bytes (CP932) as the file holds them.
  static std::optional<XmlReasonTable> ParseBytes(std::string_view cp932, std::string* failure);
  // The text of the first row of the error's code that fits it; nullopt when none does.
  std::optional<std::string> Text(const XmlErrorParts& error) const;
  bool Has(int code) const { return First(code) != nullptr; }
  const std::vector<XmlReasonRow>& Rows() const { return rows_; }

 private:
  struct Storage;
  static std::optional<XmlReasonTable> ParseLines(const std::vector<std::string_view>& lines,
                                                  std::shared_ptr<Storage> storage, std::string* failure);
  const std::size_t* First(int code) const;

  std::vector<XmlReasonRow> rows_;                   // in the table's order
  std::vector<std::pair<int, std::size_t>> first_;   // the first row of each code, by code
  std::shared_ptr<const void> text_;                 // what the rows view, shared by copies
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
