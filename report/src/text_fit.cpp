#include "report/text_fit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/cp932.h"

namespace varnel::report {

namespace {

// A half-width character: one byte in CP932 (ASCII and the half-width katakana).
bool IsHalfWidth(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }
bool IsWordLetter(char32_t c) { return c > 0x20 && c < 0x7F; }
// Marks that do not begin a line: they stay with the character before them.
bool IsClosingMark(char32_t c) {
  return std::u32string_view(U"、。，．・：；？！）］｝〕〉》」』】ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.)]}").find(c) !=
         std::u32string_view::npos;
}

// Widths in half-ems, so that they add up exactly.
int HalfEms(char32_t c) { return IsHalfWidth(c) ? 1 : 2; }

double HalfEm(double pointSize) { return EmOf(pointSize) / 2; }

// The paragraphs of a text: split at CR LF, LF and CR; a break at the very end adds none.
std::vector<std::u32string> Paragraphs(const std::u32string& text) {
  std::vector<std::u32string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U'\r' && c != U'\n') {
      out.back() += c;
      continue;
    }
    if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    if (i + 1 < text.size()) out.emplace_back();
  }
  return out;
}

void Wrap(const std::u32string& paragraph, int room, std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (true) {
    int used = 0;
    std::size_t end = start;
    while (end < paragraph.size() && (end == start || used + HalfEms(paragraph[end]) <= room)) {
      used += HalfEms(paragraph[end]);
      ++end;
    }
    if (end >= paragraph.size()) {
      lines.push_back(platform::Utf32ToUtf8(paragraph.substr(start)));
      return;
    }
    // A Latin word that does not fit moves to the next line whole, when the line has a blank;
    // a closing mark takes the character before it along.
    std::size_t cut = end;
    if (IsWordLetter(paragraph[end]) && IsWordLetter(paragraph[end - 1])) {
      std::size_t blank = end;
      while (blank > start && paragraph[blank - 1] != U' ') --blank;
      if (blank > start) cut = blank;
    } else if (IsClosingMark(paragraph[end]) && end - start > 1) {
      cut = end - 1;
    }
    std::size_t next = cut;
    // The blank a line ends on is not carried to the start of the next.
    while (next < paragraph.size() && paragraph[next] == U' ' && next > start) ++next;
    lines.push_back(platform::Utf32ToUtf8(paragraph.substr(start, cut - start)));
    start = next;
    if (start >= paragraph.size()) return;
  }
}

// The text of a one-line field: line breaks read as blanks.
std::string OneLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return out;
}

}  // namespace

double EmOf(double pointSize) { return pointSize * 96.0 / 72.0; }

double TextWidth(std::string_view text, double pointSize) {
  int halves = 0;
  for (const char32_t c : platform::Utf8ToUtf32(text)) halves += HalfEms(c);
  return halves * HalfEm(pointSize);
}

double LinePitch(double pointSize) { return EmOf(pointSize) * 1.15; }

std::vector<std::string> BreakLines(const std::string& text, double width, double pointSize) {
  // The width in whole half-ems, with a hair of room for rounding.
  const int room = std::max(1, static_cast<int>(std::floor(width / HalfEm(pointSize) + 1e-6)));
  std::vector<std::string> lines;
  for (const std::u32string& paragraph : Paragraphs(platform::Utf8ToUtf32(text))) {
    if (paragraph.empty()) {
      lines.emplace_back();
      continue;
    }
    Wrap(paragraph, room, lines);
  }
  return lines;
}

void FitItem(PageItem& item, const std::string& shownText) {
  const double width = item.rect.w - 2.0 * kCellPadX;
  const double height = item.rect.h - 2.0 * kCellPadY;
  double size = item.pointSize;
  if (item.multiLine) {
    for (;;) {
      item.lines = BreakLines(shownText, width, size);
      const double need = EmOf(size) + LinePitch(size) * static_cast<double>(item.lines.size() - 1);
      if (need <= height || size <= kSmallestPoints) break;
      size = std::max(kSmallestPoints, size - 0.5);
    }
    item.linePitch = LinePitch(size);
  } else {
    // A one-line field keeps its padding at the sides; a low one may fill its height.
    const std::string line = OneLine(shownText);
    while ((TextWidth(line, size) > width || EmOf(size) > item.rect.h) && size > kSmallestPoints) {
      size = std::max(kSmallestPoints, size - 0.5);
    }
    item.lines = {line};
    item.linePitch = LinePitch(size);
  }
  item.pointSize = size;
}

void FitPage(Page& page) {
  for (PageItem& item : page.items) {
    if (!item.visible || !item.lines.empty()) continue;
    const std::string shown = page.Expanded(item);
    if (!shown.empty()) FitItem(item, shown);
  }
}

}  // namespace varnel::report
