// Overview pages: rows by line count, the carry list to the next page, the check marks
// following their items, and the shortening of a carried row that does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/overview_items.h"
#include "report/overview_layout.h"

namespace varnel::report {
namespace {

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

TEST(OverviewRowTest, ShortenCutsBeforeTheLastCommaAndJoinsTheLines) {
  std::string value = Lines(40) + "、最後";
  const int bottom = ShortenIndexValue(value, 135, 300);
  EXPECT_EQ(value, Lines(40, ""));
  EXPECT_EQ(bottom, 135 + 17);
  std::string noComma = Lines(40);
  EXPECT_GT(ShortenIndexValue(noComma, 135, 300), 300);
  EXPECT_EQ(noComma, Lines(40));
  std::string fits = "a、b\r\nc";
  EXPECT_EQ(ShortenIndexValue(fits, 135, 700), 135 + 31);
  EXPECT_EQ(fits, "a、b\r\nc");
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

TEST(OverviewLayoutTest, ACarriedRowTallerThanAPageIsShortenedOrClippedAndTheOverviewEnds) {
  OverviewContent c = Construction();
  c.values["工事内容"] = Lines(60) + "、末尾";
  auto pages = LayOutOverview(c);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1][0].value, Lines(60, ""));
  EXPECT_EQ(pages[1][0].height, 17);
  EXPECT_EQ(pages[1].size(), 13u);

  // Nothing to cut at: clipped at the page foot; the rows after it go to a third page.
  c.values["工事内容"] = Lines(60);
  pages = LayOutOverview(c);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1][0].top + pages[1][0].height, kOverviewRowLimit);
  EXPECT_EQ(pages[1].size(), 1u);
  EXPECT_EQ(pages[2].size(), 12u);
  // A first row that fits on no page at all is clipped on the next page.
  c.values["メディア総枚数"] = Lines(80);
  pages = LayOutOverview(c);
  ASSERT_FALSE(pages.empty());
  EXPECT_LE(pages.size(), 26u);
  EXPECT_EQ(pages[1][0].label, "メディア総枚数");
}

}  // namespace
}  // namespace varnel::report
