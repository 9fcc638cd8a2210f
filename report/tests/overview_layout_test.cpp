// Overview pages: rows by the lines their values print, the carry list to the next page,
// the check marks following their items, and a value taller than a page going on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/overview_items.h"
#include "report/overview_layout.h"
#include "repeat_text.h"

namespace varnel::report {
namespace {

using testing::Repeat;

std::string Lines(int n, const std::string& separator = "\r\n") {
  std::string text;
  for (int i = 1; i <= n; ++i) text += (i > 1 ? separator : "") + ("行" + std::to_string(i));
  return text;
}

OverviewContent Construction() {
  OverviewContent c;
  for (const OverviewItemSpec& item : OverviewItems(false)) {
    c.labels.push_back(item.pageLabel);
    c.values[item.pageLabel] = std::string("値") + item.element;
  }
  return c;
}

std::vector<std::string> Labels(const std::vector<OverviewRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.label);
  return out;
}

TEST(OverviewRowTest, HeightFollowsTheLineCount) {
  const struct {
    int lines, height;
  } kCases[] = {{1, 11}, {2, 25}, {5, 67}, {6, 76}, {10, 128}, {11, 131}, {30, 359}};
  for (const auto& c : kCases) EXPECT_EQ(IndexTextHeight(c.lines), c.height) << c.lines;
  EXPECT_EQ(IndexLineCount(""), 1);
  EXPECT_EQ(IndexLineCount("a\r\nb\nc"), 3);
  EXPECT_EQ(IndexRowBottom(100, "one"), 117);
}

// A line wider than the value box wraps, and the row grows with it: 57 full-width
// characters fill a line of the box.
TEST(OverviewRowTest, ALongLineWrapsAndTheRowGrows) {
  const struct {
    std::string value;
    int lines;
  } kCases[] = {{Repeat("あ", 57), 1}, {Repeat("あ", 58), 2}, {Repeat("あ", 182), 4}, {Repeat("a", 114), 1},
                {Repeat("a", 115), 2}, {Repeat("あ", 58) + "\r\n" + "b", 3}, {"a\r\n", 1}};
  for (const auto& c : kCases) EXPECT_EQ(IndexLineCount(c.value), c.lines) << c.value;
  const std::vector<std::string> lines = IndexLines(Repeat("あ", 182));
  EXPECT_EQ(lines, (std::vector<std::string>{Repeat("あ", 57), Repeat("あ", 57), Repeat("あ", 57), Repeat("あ", 11)}));
  EXPECT_EQ(IndexRowBottom(100, Repeat("あ", 182)), 100 + 11 + 14 * 3 + 6);
}

TEST(OverviewLayoutTest, OneLineValuesFitOnOnePage) {
  const auto pages = LayOutOverview(Construction());
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 26u);
  EXPECT_EQ(pages[0][0].top, kOverviewFirstRowTop);
  EXPECT_EQ(pages[0][1].top, kOverviewFirstRowTop + 17);
  EXPECT_EQ(pages[0][25].value, "値コード");
}

TEST(OverviewLayoutTest, ATallRowIsCarriedWithEveryRowAfterItAndTheMarksFollow) {
  OverviewContent c = Construction();
  c.values["工事内容"] = Lines(30);
  c.visualCheckMode = true;
  c.flags.assign(26, false);
  c.flags[0] = true;
  c.flags[13] = true;  // 工事内容
  c.flags[14] = true;  // 測地系
  const auto pages = LayOutOverview(c);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 13u);
  EXPECT_EQ(pages[0].back().label, "工期終了日");
  std::vector<std::string> rest(c.labels.begin() + 13, c.labels.end());
  EXPECT_EQ(Labels(pages[1]), rest);
  EXPECT_EQ(pages[1][0].value, Lines(30));
  EXPECT_EQ(pages[1][0].height, 11 + 12 * 29 + 6);
  std::vector<bool> marks;
  for (const auto& page : pages) {
    for (const auto& row : page) marks.push_back(row.checked);
  }
  EXPECT_EQ(marks, c.flags);
  // Without the visual check every row keeps its empty box.
  c.visualCheckMode = false;
  for (const auto& page : LayOutOverview(c)) {
    for (const auto& row : page) EXPECT_FALSE(row.checked);
  }
}

TEST(OverviewLayoutTest, TheRowTheEditionLeavesOutIsSkippedAndTheNextFollows) {
  OverviewContent c = Construction();
  c.switchedOffLabel = "工事担当課";
  c.visualCheckMode = true;
  c.flags.assign(26, true);
  c.flags[24] = false;
  const auto pages = LayOutOverview(c);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 25u);
  EXPECT_EQ(pages[0][22].label, "発注者コード");
  EXPECT_EQ(pages[0][23].label, "受注者名(請負者名)");
  EXPECT_EQ(pages[0][23].top, pages[0][22].top + 17);
  EXPECT_FALSE(pages[0][23].checked);  // flag 24: the skipped row still counts
}

// Every line of a value reaches a page: the rows are sized by the lines the box prints, and
// a value taller than a whole page goes on at the top of the next, with its mark.
TEST(OverviewLayoutTest, EveryLineOfAValueIsPrinted) {
  for (const int n : {16, 30, 40, 47, 48, 60, 200}) {
    for (const std::string& comma : {std::string(), std::string("、末尾")}) {
      OverviewContent c = Construction();
      c.values["工事内容"] = Lines(n) + comma;
      c.visualCheckMode = true;
      c.flags.assign(26, true);
      const auto pages = LayOutOverview(c);
      std::vector<std::string> printed;
      std::vector<std::string> labels;
      for (const auto& page : pages) {
        for (const auto& row : page) {
          if (row.label == "工事内容") printed.insert(printed.end(), row.lines.begin(), row.lines.end());
          if (!row.continued) labels.push_back(row.label);
          EXPECT_TRUE(row.checked) << n << " " << row.label;
          EXPECT_LE(row.top + row.height, kOverviewRowLimit) << n;
          EXPECT_EQ(row.height, IndexTextHeight(static_cast<int>(row.lines.size())) + 6) << n;
        }
      }
      EXPECT_EQ(printed, IndexLines(Lines(n) + comma)) << n;
      EXPECT_EQ(labels, c.labels) << n;
    }
  }
}

TEST(OverviewLayoutTest, AValueTallerThanAPageGoesOnAtTheTopOfTheNext) {
  OverviewContent c = Construction();
  c.values["工事内容"] = Lines(100);
  const auto pages = LayOutOverview(c);
  ASSERT_EQ(pages.size(), 4u);
  // Page 1 ends before the tall row; page 2 is filled by its first 47 lines, page 3 prints the
  // remaining 53 as far as they go, page 4 the rest and the rows after it.
  EXPECT_EQ(pages[0].back().label, "工期終了日");
  ASSERT_EQ(pages[1].size(), 1u);
  EXPECT_EQ(pages[1][0].lines.size(), 47u);
  EXPECT_FALSE(pages[1][0].continued);
  ASSERT_EQ(pages[2].size(), 1u);
  EXPECT_TRUE(pages[2][0].continued);
  EXPECT_EQ(pages[2][0].label, "工事内容");
  EXPECT_EQ(pages[2][0].lines.size(), 47u);
  EXPECT_TRUE(pages[3][0].continued);
  EXPECT_EQ(pages[3][0].lines.size(), 6u);
  EXPECT_EQ(pages[3][1].label, "測地系");
  EXPECT_EQ(pages[3].size(), 13u);
  // The first row of the first page may be the tall one: it starts there.
  c.values["メディア総枚数"] = Lines(80);
  const auto first = LayOutOverview(c);
  ASSERT_EQ(first[0].size(), 1u);
  EXPECT_EQ(first[0][0].label, "メディア総枚数");
  EXPECT_EQ(first[0][0].lines.size(), 47u);
  EXPECT_TRUE(first[1][0].continued);
}

}  // namespace
}  // namespace varnel::report
