#pragma once
// A printed page as a table of items: fixed texts, frames and named fields, each with its
// rectangle in page units (pixels of an A4 landscape sheet at 96 dpi, 1123 x 794).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::report {

inline constexpr int kPageWidth = 1123;
inline constexpr int kPageHeight = 794;

struct PageRect {
  int x = 0, y = 0, w = 0, h = 0;
};

enum class Align { Left, Center, Right };

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kSilver = 0xC0C0C0;
inline constexpr std::uint32_t kNoFill = 0xFFFFFFFF;

struct PageItem {
  std::string name;            // empty for a fixed text or frame
  std::string text;
  PageRect rect;
  double pointSize = 9;
  std::uint32_t color = kBlack;
  std::uint32_t fill = kNoFill;
  bool visible = true;
  bool border = false;         // a frame around the rectangle
  bool multiLine = false;      // wraps and keeps line breaks; else one line
  bool alignTop = false;       // lines from the top of the rectangle; else centred in it
  bool bold = false;
  Align align = Align::Left;
  std::string imageFile;       // an image drawn into the rectangle (native path)
  // The text as laid out (text_fit.h), drawn line by line linePitch apart as a block, centred
  // in the rectangle or from its top; empty until the page is laid out.
  std::vector<std::string> lines;
  double linePitch = 0;
};

struct Page {
  std::string name;            // "Frm2" + page number in its section ...
  std::vector<PageItem> items;

  // The named field; nullptr when the page has none.
  PageItem* Field(std::string_view fieldName);
  const PageItem* Field(std::string_view fieldName) const;
  // Sets a field's text; false when the page has no such field.
  bool Set(std::string_view fieldName, const std::string& text);
  // The item's text with every "{Field}" replaced by that field's text.
  std::string Expanded(const PageItem& item) const;
};

// Field names built from a column and a row: "NoLabel" + 3 -> "NoLabel3", two digits with
// pad2 ("Presence" + 03).
std::string FieldName(std::string_view column, int row, bool pad2 = false);

}  // namespace varnel::report
