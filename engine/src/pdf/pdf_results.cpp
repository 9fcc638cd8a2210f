// Finding texts, the size limit and the PDF result grid.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/pdf_inspect.h"
#include "platform/int_text.h"

namespace varnel::engine {
namespace {

// Bytes in one megabyte of the size limit, counted in binary: a limit of 10 allows 10 * 1,048,576
// = 10,485,760 bytes.
constexpr std::int64_t kMegabyte = 1'048'576;

// A whole number as the settings field holds it: optional blanks and sign, decimal digits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return platform::ParseInt64(text);
}

}  // namespace

// Turns a numeric code into a finding identifier; codes 3 to 17 are the numbers ReadPdfPermissions
// returns. Only code 19 carries an argument, the limit text as it was passed in.
Finding PdfFinding(int code, const std::string& limitText) {
  const auto id = [](std::string_view name) { return Finding{std::string(name), {}}; };
  switch (code) {
    case 1: return id(ids::kPdfNoBookmarks);
    case 3: return id(ids::kPdfPassword);
    case 4: return id(ids::kPdfNoPrinting);
    case 5: return id(ids::kPdfNoChanges);
    case 6: return id(ids::kPdfNoSelection);
    case 7: return id(ids::kPdfNoCommentsOrFields);
    case 10: return id(ids::kPdfNoAssembly);
    case 11: return id(ids::kPdfNoCopying);
    case 12: return id(ids::kPdfNoAccessibility);
    case 13: return id(ids::kPdfNoComments);
    case 14: return id(ids::kPdfNoFormFilling);
    case 15: return id(ids::kPdfNoSigning);
    case 16: return id(ids::kPdfNoTemplates);
    case 17: return id(ids::kPdfCertificate);
    case 18: return id(ids::kPdfVersion);
    case 19: return {std::string(ids::kPdfTooLarge), {limitText}};
    default: return id("PDF/" + std::to_string(code));  // no finding of the catalogue: the run fails naming it
  }
}

// Gives nullopt when the size is unknown or the limit does not parse, so callers can tell "not
// decidable" from "too large". A size exactly at the limit passes.
std::optional<bool> PdfSizeWithinLimit(std::optional<std::uintmax_t> size, const std::string& limitText) {
  const auto limit = ParseWholeNumber(limitText);
  if (!limit || !size) return std::nullopt;
  // Must come before the unsigned cast below, where a negative product would wrap to a huge limit
  // and let files through.
  if (*limit < 0) return false;
  // Above 8,796,093,022,207 megabytes the product would overflow 64 signed bits, so the
  // multiplication is skipped.
  if (*limit > std::numeric_limits<std::int64_t>::max() / kMegabyte) return true;
  return *size <= std::uintmax_t(*limit * kMegabyte);
}

std::optional<bool> PdfSizeWithinLimit(const std::filesystem::path& path, const std::string& limitText) {
  // The error_code overload reports a missing or unreadable file through ec instead of throwing;
  // the size then counts as unknown.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return PdfSizeWithinLimit(ec ? std::nullopt : std::optional<std::uintmax_t>(size), limitText);
}

void ShowPdfResults(Engine& engine, std::vector<TPDFErrTbl>& table, GridModel& grid, const std::string& limitText) {
  // Sorts the caller's table itself; being stable, it keeps findings with equal Data in the order
  // they were added.
  std::stable_sort(table.begin(), table.end(),
                   [](const TPDFErrTbl& a, const TPDFErrTbl& b) { return a.Data < b.Data; });
  grid.SetRowCount(2);
  // Row 1 is emptied so that the loop finds it free and puts the first finding there.
  grid.SetCell(1, 1, {});
  grid.SetCell(1, 0, {});
  grid.SetId(1, {});
  for (const TPDFErrTbl& row : table) {
    if (row.ErrKind == 0) continue;
    std::size_t last = grid.RowCount() - 1;
    // Grows the grid only when the last row is taken: the second finding sees row 1 filled, sets
    // the count to 3 and writes row 2.
    if (!grid.Cell(last, 0).empty()) grid.SetRowCount(++last + 1);
    grid.SetCell(last, 0, row.Data);
    Finding finding = PdfFinding(row.ErrKind, limitText);
    std::optional<std::string> text = FindingMessage(engine, finding);
    if (!text) return;
    grid.SetCell(last, 1, std::move(*text));
    grid.SetId(last, std::move(finding.id));
  }
}

}  // namespace varnel::engine
