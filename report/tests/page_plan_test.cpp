// Page counts per section, the page-limit cut and the numbers every page prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/page_plan.h"

namespace varnel::report {
namespace {

// One letter per page kind, then the section and the rows: "M1:26" is a message page of
// tab 1 with 26 rows; "C", "O", "S" (management files), "T3" (totals, 3 media), "P0:18".
std::vector<std::string> Pages(const ReportPlan& plan) {
  std::vector<std::string> out;
  for (const PlannedPage& p : plan.pages) {
    // A kind the switch does not name leaves this string empty, which matches no expected page, so
    // a new page kind needs its own case here before a test can cover it.
    std::string s;
    switch (p.kind) {
      case PageKind::Cover: s = "C"; break;
      case PageKind::Overview: s = "O"; break;
      case PageKind::Management: s = "S"; break;
      case PageKind::Messages: s = "M" + std::to_string(p.section) + ":" + std::to_string(p.rows); break;
      // On a totals page the row count is the media it shows, so six media print as "T5", "T1".
      case PageKind::Totals: s = "T" + std::to_string(p.rows); break;
      case PageKind::Presence: s = "P" + std::to_string(p.section) + ":" + std::to_string(p.rows); break;
    }
    out.push_back(s);
  }
  return out;
}

// The printed numbers are compared apart from the page strings, so a numbering mistake shows even
// when kinds and rows are right.
std::vector<int> Numbers(const ReportPlan& plan) {
  std::vector<int> out;
  for (const PlannedPage& p : plan.pages) out.push_back(p.number);
  return out;
}

// A last page that is exactly full gives lastRows 0, not perPage: 26 rows at 26 a page are one
// page with remainder 0, 27 are two with remainder 1. No rows give no page, and there lastRows is
// 0 as well, so pages must be looked at first.
TEST(PageCountTest, PartialPagesCountWhole) {
  const struct {
    int rows, perPage, pages, lastRows;
  } kCases[] = {{0, 26, 0, 0}, {26, 26, 1, 0}, {27, 26, 2, 1}, {18, 18, 1, 0}, {19, 18, 2, 1}, {5, 5, 1, 0}, {6, 5, 2, 1}};
  for (const auto& c : kCases) {
    const SectionCount s = CountSection(c.rows, c.perPage);
    EXPECT_EQ(s.pages, c.pages) << c.rows << "/" << c.perPage;
    EXPECT_EQ(s.lastRows, c.lastRows) << c.rows << "/" << c.perPage;
  }
}

// The shared starting point: two overview pages, one medium and a single presence entry with rows,
// whose 20 split into pages of 18 and 2. Message rows are left for each test to set.
PlanInput Input(ReportSelection selection, int limit) {
  PlanInput in;
  in.selection = selection;
  in.pageLimit = limit;
  in.presence = {{"C7", 0}, {"C5", 0}, {"C2", 20}, {"C1", 0}, {"C4", 0}, {"C3", 0}, {"C6", 0}};
  in.mediaTotal = 1;
  in.overviewPages = 2;
  return in;
}

TEST(PageLimitTest, CutKeepsFullPagesUpToTheLimitAndNoTotals) {
  PlanInput in = Input(ReportSelection::All, 10);
  // Cover and overview take 3 of the 10 pages and the first tab 4, which leaves 3 of the second
  // tab's 5. The management, totals and presence pages are dropped whole.
  in.messageRows = {4 * 26, 5 * 18, 0, 0, 0, 0};
  const ReportPlan plan = PlanReport(in);
  EXPECT_TRUE(plan.cut);
  EXPECT_EQ(plan.totalPages, 10);
  EXPECT_EQ(Pages(plan), (std::vector<std::string>{"C", "O", "O", "M1:26", "M1:26", "M1:26", "M1:26", "M2:18", "M2:18",
                                                   "M2:18"}));
  EXPECT_EQ(Numbers(plan), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(PageLimitTest, ASectionEndingAtTheLimitKeepsItsLastRows) {
  PlanInput in = Input(ReportSelection::All, 10);
  // The 41 rows fill pages 8 and 9 with 18 each and leave 5 for page 10. The plan still counts as
  // cut, because the pages after the messages no longer fit.
  in.messageRows = {4 * 26, 2 * 18 + 5, 0, 0, 0, 0};
  const ReportPlan plan = PlanReport(in);
  EXPECT_TRUE(plan.cut);
  EXPECT_EQ(plan.totalPages, 10);
  EXPECT_EQ(Pages(plan), (std::vector<std::string>{"C", "O", "O", "M1:26", "M1:26", "M1:26", "M1:26", "M2:18", "M2:18",
                                                   "M2:5"}));
}

TEST(PageLimitTest, ZeroLimitKeepsTheCoverAndOverviewNumberedAboveTheTotal) {
  PlanInput in = Input(ReportSelection::All, 0);
  in.messageRows = {3, 0, 0, 0, 0, 0};
  const ReportPlan plan = PlanReport(in);
  EXPECT_TRUE(plan.cut);
  // The total is the limit itself, not the three pages that remain in the plan.
  EXPECT_EQ(plan.totalPages, 0);
  EXPECT_EQ(Pages(plan), (std::vector<std::string>{"C", "O", "O"}));
}

TEST(PageLimitTest, UncutReportCountsTheOverviewIntoTheTotal) {
  PlanInput in = Input(ReportSelection::All, 100);
  // Rows per page differ by tab: 26 on the first, 18 on the second, 16 on the fifth and sixth. So
  // 17 rows need a second page while 16 do not.
  in.messageRows = {27, 1, 0, 0, 17, 16};
  in.mediaTotal = 6;
  const ReportPlan plan = PlanReport(in);
  EXPECT_FALSE(plan.cut);
  // cover, 2 overview, 2 + 1 + 2 + 1 message pages, management, 2 totals, 2 presence pages
  EXPECT_EQ(Pages(plan), (std::vector<std::string>{"C", "O", "O", "M1:26", "M1:1", "M2:1", "M5:16", "M5:1", "M6:16",
                                                   "S", "T5", "T1", "P2:18", "P2:2"}));
  EXPECT_EQ(plan.totalPages, 14);
  EXPECT_EQ(Numbers(plan).back(), 14);
}

// The management page moves with the selection: straight after the cover for messages only, first
// for totals only, after the messages for all. Totals only has neither cover nor overview.
TEST(SelectionTest, EachSelectionBuildsItsSectionsInOrder) {
  const struct {
    ReportSelection selection;
    std::vector<std::string> pages;
    int total;
  } kCases[] = {
      {ReportSelection::MessagesOnly, {"C", "S", "O", "O", "M3:2"}, 5},
      {ReportSelection::TotalsOnly, {"S", "T1", "P2:18", "P2:2"}, 4},
      {ReportSelection::All, {"C", "O", "O", "M3:2", "S", "T1", "P2:18", "P2:2"}, 8},
  };
  for (const auto& c : kCases) {
    PlanInput in = Input(c.selection, 50);
    in.messageRows = {0, 0, 2, 0, 0, 0};
    const ReportPlan plan = PlanReport(in);
    EXPECT_EQ(Pages(plan), c.pages) << static_cast<int>(c.selection);
    EXPECT_EQ(plan.totalPages, c.total) << static_cast<int>(c.selection);
  }
}

// A stopped run's report has no totals view: whatever was asked, its messages only, and no
// management-file page after the cover.
TEST(SelectionTest, WithoutTheTotalsViewOnlyTheMessages) {
  for (const ReportSelection selection :
       {ReportSelection::All, ReportSelection::MessagesOnly, ReportSelection::TotalsOnly}) {
    PlanInput in = Input(selection, 50);
    in.messageRows = {0, 0, 2, 0, 0, 0};
    // Media and presence rows are still supplied, so their pages are missing because of this flag
    // and not for lack of data.
    in.totalsCarried = false;
    const ReportPlan plan = PlanReport(in);
    EXPECT_EQ(Pages(plan), (std::vector<std::string>{"C", "O", "O", "M3:2"})) << static_cast<int>(selection);
    EXPECT_EQ(plan.totalPages, 4) << static_cast<int>(selection);
  }
}

TEST(SelectionTest, TotalsPagesFollowTheMediaCount) {
  const struct {
    int media;
    std::vector<std::string> pages;
  } kCases[] = {{1, {"S", "T1"}}, {5, {"S", "T5"}}, {6, {"S", "T5", "T1"}}, {0, {"S", "T1"}}};
  for (const auto& c : kCases) {
    PlanInput in = Input(ReportSelection::TotalsOnly, 50);
    // Without presence entries the plan is just the management page and the totals.
    in.presence.clear();
    in.mediaTotal = c.media;
    EXPECT_EQ(Pages(PlanReport(in)), c.pages) << c.media;
  }
}

}  // namespace
}  // namespace varnel::report
