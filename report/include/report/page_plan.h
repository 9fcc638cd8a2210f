#pragma once
// How many pages each section of a printed report takes, how the page limit cuts the
// report, and the number every page prints. Plain counting: no pages are drawn here.
#include <array>
#include <string>
#include <vector>

#include "report/csv_output.h"

namespace varnel::report {

// Rows per page of the message sections, result tabs 1 to 6.
inline constexpr std::array<int, 6> kMessageRowsPerPage = {26, 18, 12, 18, 16, 16};
inline constexpr int kPresenceRowsPerPage = 18;
inline constexpr int kMediaPerTotalsPage = 5;

struct SectionCount {
  int pages = 0;
  int lastRows = 0;  // rows on the last page; 0 when it is full
};
// A partial page counts as a whole one; a section without rows has no pages.
SectionCount CountSection(int rows, int perPage);

// Keeps what the page limit leaves of a section whose first page would be firstPage.
SectionCount CutSection(const SectionCount& section, int firstPage, int pageLimit);

struct PresenceRows {
  std::string code;  // "C7", "D1", ...
  int rows = 0;
};

struct PlanInput {
  ReportSelection selection = ReportSelection::All;
  int pageLimit = 0;
  std::array<int, 6> messageRows{};    // finding rows of tabs 1 to 6
  std::vector<PresenceRows> presence;  // in print order
  int mediaTotal = 1;
  int overviewPages = 1;               // pages the overview content needs
  bool totalsCarried = true;           // without the totals view: no management-file page either
};

enum class PageKind { Cover, Management, Overview, Messages, Totals, Presence };

struct PlannedPage {
  PageKind kind = PageKind::Cover;
  int section = 0;      // message tab 1..6, presence index into PlanInput::presence
  int index = 0;        // page within its section, from 0
  int rows = 0;         // rows (totals pages: media columns) this page holds
  bool last = false;    // the section's last page
  int number = 0;       // printed page number
};

struct ReportPlan {
  std::vector<PlannedPage> pages;  // in build and print order
  int totalPages = 0;              // printed on every page
  bool cut = false;                // the page limit left pages out
};

ReportPlan PlanReport(const PlanInput& input);

}  // namespace varnel::report
