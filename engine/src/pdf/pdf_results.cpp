// Finding texts, the size limit and the PDF result grid.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/pdf_inspect.h"
#include "platform/int_text.h"

namespace varnel::engine {
namespace {

constexpr std::int64_t kMegabyte = 1'048'576;

// A whole number as the settings field holds it: optional blanks and sign, decimal digits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return platform::ParseInt64(text);
}

}  // namespace

std::string PdfMessageText(int code, const std::string& limitText) {
  switch (code) {
    case 1: return "【注意】PDFにしおりが設定されていない可能性があります。目視で確認してください。";
    case 3: return "標準パスワードセキュリティが設定されています。";
    case 4: return "印刷が許可されていません。";
    case 5: return "文書変更が許可されていません。";
    case 6: return "テキストとグラフィックの選択が許可されていません。";
    case 7: return "注釈、フォームフィールド追加・変更の許可されていません。";
    case 10: return "文書アセンブリが許可されていません。";
    case 11: return "内容のコピーと抽出が許可されていません。";
    case 12: return "アクセシビリティのための内容の抽出の許可されていません。";
    case 13: return "注釈が許可されていません。";
    case 14: return "フォームフィールドの入力が許可されていません。";
    case 15: return "署名が許可されていません。";
    case 16: return "テンプレートページの作成が許可されていません。";
    case 17: return "デジタル認証セキュリティが設定されています。";
    case 18: return "このバージョンのPDFはチェックできません。";
    case 19:
      return "【注意】PDFのファイルサイズが" + limitText +
             "MBを超えています。PDFのファイルサイズは受発注者協議により決定してください。";
    default: return {};
  }
}

std::optional<bool> PdfSizeWithinLimit(const std::filesystem::path& path, const std::string& limitText) {
  const auto limit = ParseWholeNumber(limitText);
  if (!limit) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  if (*limit < 0) return false;
  if (*limit > std::numeric_limits<std::int64_t>::max() / kMegabyte) return true;
  return size <= std::uintmax_t(*limit * kMegabyte);
}

void ShowPdfResults(std::vector<TPDFErrTbl>& table, GridModel& grid, const std::string& limitText) {
  std::stable_sort(table.begin(), table.end(),
                   [](const TPDFErrTbl& a, const TPDFErrTbl& b) { return a.Data < b.Data; });
  grid.SetRowCount(2);
  grid.SetCell(1, 1, {});
  grid.SetCell(1, 0, {});
  for (const TPDFErrTbl& row : table) {
    if (row.ErrKind == 0) continue;
    std::size_t last = grid.RowCount() - 1;
    if (!grid.Cell(last, 0).empty()) grid.SetRowCount(++last + 1);
    grid.SetCell(last, 0, row.Data);
    grid.SetCell(last, 1, PdfMessageText(row.ErrKind, limitText));
  }
}

}  // namespace varnel::engine
