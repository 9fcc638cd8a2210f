#pragma once
// PDF inspection of the report and publication PDFs: a keyword scan of the file's bytes
// (not a parser) deciding a fixed list of findings, and the PDF result grid.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/finding.h"
#include "engine/grid_model.h"
#include "engine/pdf_word_finder.h"

namespace varnel::engine {

struct Engine;

// One PDF finding.
struct TPDFErrTbl {
  int MNo = 0;
  std::string FName;  // the management XML listing the PDF
  std::string Name;   // the element naming it
  std::string Data;   // the PDF's file name as listed
  int ErrKind = 0;    // 1..19, 0 = no message
};

// The findings of the PDF table by listed name, brought up to date after each PDF, so the
// limit is applied without a pass over the whole, growing table.
struct PdfFindingTally {
  std::unordered_map<std::string, int> byName;  // ASCII-upper-cased Data
  std::size_t rowsCounted = 0;                  // the table's rows taken so far
  void Clear() {
    byName.clear();
    rowsCounted = 0;
  }
};

// What the PDF check of a run has found: its rows over every medium, and their findings
// (ErrKind > 0) by listed name.
struct PdfFindings {
  std::vector<TPDFErrTbl> rows;
  PdfFindingTally tally;
  void Clear() {
    rows.clear();
    tally.Clear();
  }
};

// Block size of the scan; memory stays within a few blocks whatever the file size.
inline constexpr std::size_t kPdfBlockSize = 2'048'000;

enum class PdfInspectStatus {
  Inspected,        // rows appended
  CannotOpen,       // no rows
  ReadFailed,       // no rows
  NoCatalog,        // valid header but no trailer or catalog reference: no rows
};

struct PdfInspectOutcome {
  PdfInspectStatus status = PdfInspectStatus::Inspected;
  bool sizeChecked = true;  // false when the size limit text was not a number (no size row)
  bool Failed() const { return status != PdfInspectStatus::Inspected; }
};

// Inspects the file at path and appends its rows (codes 1, 3-7, 10-17, 18, then the
// size row) to table. sizeLimitText is the PDF size setting in MB (Kankyo.ini PDF/SIZE).
// A failed outcome is reported by the caller with PdfFailureMessage(listedName).
PdfInspectOutcome InspectPdf(const std::filesystem::path& path, int mediaNo, const std::string& listedName,
                             const std::string& sizeLimitText, std::vector<TPDFErrTbl>& table);

// "<listed name>のチェックに失敗しました。"
std::string PdfFailureMessage(const std::string& listedName);

// The finding of a code; limitText fills the size notice.
Finding PdfFinding(int code, const std::string& limitText);

// True when the file is at most limit x 1,048,576 bytes (64-bit); nullopt when the limit
// text is not a whole number or the file size cannot be had.
std::optional<bool> PdfSizeWithinLimit(const std::filesystem::path& path, const std::string& limitText);
// The same for a file of the size given (nullopt: not known).
std::optional<bool> PdfSizeWithinLimit(std::optional<std::uintmax_t> size, const std::string& limitText);

// Sorts table by Data (stable, ordinal) and fills the PDF grid: columns "ファイル名" and
// "メッセージ", one row per finding. Row 0 (captions) is left as the grid has it.
void ShowPdfResults(Engine& engine, std::vector<TPDFErrTbl>& table, GridModel& grid, const std::string& limitText);

// Operations of the scan, exposed for their own tests.
namespace pdf {

// A key of the scan, prepared once for every work text of a pass.
struct PdfKey {
  explicit PdfKey(std::string_view key, WordStart start = WordStart::Anywhere);
  SearchWord word;
  WordStart start;
  bool trailer;  // "trailer": its section runs from the start of the text
};

// Takes the next section beginning with key out of text (text advances past it).
// False when the key is absent, or when no terminator followed it.
bool TakePdfSection(std::string_view key, std::string_view& text, std::string_view& section,
                    WordStart start = WordStart::Anywhere);

// The sections for one key taken from one text in turn, as repeated TakePdfSection calls
// would take them, in time linear in the text: every search resumes where the previous
// search of the same word stopped, so a text of many keys or marks is read once, not once
// per section, and a key as long as the text costs no more than a short one.
class PdfSections {
 public:
  // key must outlive the sections.
  PdfSections(std::string_view text, const PdfKey& key);
  bool Take(std::string_view& section);
  std::string_view Rest() const { return text_.substr(start_); }

 private:
  std::string_view text_;
  std::size_t start_ = 0;
  const PdfKey& key_;
  WordFinder word_, eof_, endobj_, dictEnd_;
};

// The result of the block passes over a stream (no size row): the failed codes.
struct PdfScan {
  PdfInspectStatus status = PdfInspectStatus::Inspected;
  std::array<bool, 20> failed{};
};
PdfScan ScanPdf(std::istream& in);

// "/Root 1 0 R" -> "1 0 obj" for key "/Root "; "" when key is absent or no "R" follows.
std::string PdfObjectKey(std::string_view key, std::string_view text);

bool HasPdfHeader(std::string_view text);

// Codes raised by an encryption dictionary section, in ascending order.
std::vector<int> ReadPdfPermissions(std::string_view section);

}  // namespace pdf
}  // namespace varnel::engine
