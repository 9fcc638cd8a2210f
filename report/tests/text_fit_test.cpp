// Text in the fields of a page: widths of the fixed-pitch font, where lines break, and the
// type size at which a text fits its frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "repeat_text.h"
#include "report/text_fit.h"

namespace varnel::report {
namespace {

using testing::Repeat;
using Lines = std::vector<std::string>;

TEST(TextWidthTest, HalfAnEmForWhatCp932WritesInOneByte) {
  EXPECT_DOUBLE_EQ(EmOf(9), 12);
  EXPECT_DOUBLE_EQ(TextWidth("ab", 9), 12);
  EXPECT_DOUBLE_EQ(TextWidth("あ", 9), 12);
  EXPECT_DOUBLE_EQ(TextWidth("ｱｲ", 9), 12);  // half-width katakana
  EXPECT_DOUBLE_EQ(TextWidth("メディア番号", 9), 72);
}

TEST(BreakLinesTest, BreaksAtLineBreaksAndWrapsWhatIsTooWide) {
  const struct {
    std::string text;
    double width;
    Lines lines;
  } kCases[] = {
      {"", 100, {""}},
      {"a\r\nb\nc\rd", 100, {"a", "b", "c", "d"}},
      {"a\r\n", 100, {"a"}},
      {"a\r\n\r\nb", 100, {"a", "", "b"}},
      {"あいうえお", 36, {"あいう", "えお"}},
      {"あいうえお", 35.9, {"あい", "うえ", "お"}},
      // A Latin word goes to the next line whole; the blank it leaves is not carried.
      {"DTD file missing", 60, {"DTD file ", "missing"}},
      {"abcdefghij", 30, {"abcde", "fghij"}},  // no blank to break at
      {"あいう。えお", 36, {"あい", "う。え", "お"}},  // "。" does not begin a line
      {"あ", 3, {"あ"}},                         // at least one character a line
  };
  for (const auto& c : kCases) EXPECT_EQ(BreakLines(c.text, c.width, 9), c.lines) << c.text << " / " << c.width;
}

TEST(FitItemTest, ABoxWrapsAndIsSetSmallerUntilItsLinesFitInsideThePadding) {
  PageItem box;
  box.rect = {0, 0, 400, 38};  // a message row of the CAD pages
  box.multiLine = true;
  box.pointSize = 9;
  // Two lines fit at 9 points.
  FitItem(box, "一行目\r\n二行目");
  EXPECT_EQ(box.pointSize, 9);
  EXPECT_EQ(box.lines, (Lines{"一行目", "二行目"}));
  // Three lines need a smaller type, with room kept at the top and bottom.
  box.pointSize = 9;
  FitItem(box, "一\r\n二\r\n三");
  EXPECT_LT(box.pointSize, 9);
  EXPECT_EQ(box.lines.size(), 3u);
  EXPECT_LE(EmOf(box.pointSize) + 2 * box.linePitch + 2 * kCellPadY, 38);
  EXPECT_GE(box.linePitch, EmOf(box.pointSize));

  // A one-line field keeps its text on one line and narrows its type to the padded width.
  PageItem field;
  field.rect = {0, 0, 80, 20};
  field.pointSize = 9;
  FitItem(field, "メディア番号");
  EXPECT_EQ(field.pointSize, 9);
  EXPECT_EQ(field.lines, (Lines{"メディア番号"}));
  FitItem(field, Repeat("あ", 12) + "\r\n");
  EXPECT_EQ(field.lines, (Lines{Repeat("あ", 12) + " "}));
  EXPECT_LE(TextWidth(field.lines[0], field.pointSize) + 2 * kCellPadX, 80);
}

TEST(FitPageTest, ExpandsTheFieldsOfAFootAndLeavesLaidOutItemsAlone) {
  Page page;
  PageItem foot;
  foot.text = "ページ {Page1} / {Page2}";
  foot.rect = {0, 0, 300, 22};
  page.items.push_back(foot);
  PageItem number;
  number.name = "Page1";
  number.text = "3";
  number.visible = false;
  page.items.push_back(number);
  PageItem laidOut;
  laidOut.text = "ignored";
  laidOut.lines = {"kept"};
  laidOut.rect = {0, 0, 10, 10};
  page.items.push_back(laidOut);
  FitPage(page);
  EXPECT_EQ(page.items[0].lines, (Lines{"ページ 3 / "}));
  EXPECT_TRUE(page.items[1].lines.empty());
  EXPECT_EQ(page.items[2].lines, (Lines{"kept"}));
}

}  // namespace
}  // namespace varnel::report
