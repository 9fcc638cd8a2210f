/*
 * Decides which pages a report has, in what order, how many rows each takes and what number it
 * bears. Row counts become page counts per section first; from their sum the planner tells whether
 * the page limit cuts the report, and then appends the pages, shortening or dropping message and
 * presence sections past the limit. Plan may be called once per Planner, since it appends to the
 * section counts and moves the finished plan out.
 */
#include "report/page_plan.h"

#include <numeric>

namespace varnel::report {

// Rounds up to whole pages; lastRows is 0 when the last page is full. With 10 rows a page, 25 rows
// give 3 pages and lastRows 5, while 20 rows give 2 and 0.
SectionCount CountSection(int rows, int perPage) {
  if (rows <= 0 || perPage <= 0) return {};
  return {(rows + perPage - 1) / perPage, rows % perPage};
}

SectionCount CutSection(const SectionCount& section, int firstPage, int pageLimit) {
  if (firstPage > pageLimit) return {};
  // A section of 3 pages starting at page 9 under a limit of 10 keeps 10 - 9 + 1 = 2. The last
  // page kept was not the section's last, so it is full and lastRows is 0.
  if (firstPage + section.pages - 1 > pageLimit) return {pageLimit - firstPage + 1, 0};
  return section;
}

namespace {

class Planner {
 public:
  explicit Planner(const PlanInput& in) : in_(in) {}

  ReportPlan Plan() {
    const ReportSelection selection = AvailableSelection(in_.selection, in_.totalsCarried);
    const bool messages = selection != ReportSelection::TotalsOnly;
    const bool totals = selection != ReportSelection::MessagesOnly;
    // The messages-only report shows the management files after its cover, when it has them.
    const bool managementAfterCover = selection == ReportSelection::MessagesOnly && in_.totalsCarried;
    for (std::size_t tab = 0; tab < messageCounts_.size(); ++tab) {
      messageCounts_[tab] = CountSection(in_.messageRows[tab], kMessageRowsPerPage[tab]);
    }
    for (const PresenceRows& p : in_.presence) presenceCounts_.push_back(CountSection(p.rows, kPresenceRowsPerPage));
    totalsCount_ = CountSection(in_.mediaTotal < 1 ? 1 : in_.mediaTotal, kMediaPerTotalsPage);

    int total = 0;
    if (messages) {
      for (const SectionCount& s : messageCounts_) total += s.pages;
      total += 1;                                                     // the cover
      if (managementAfterCover) total += 1;  // management files present
    }
    if (totals) {
      for (const SectionCount& s : presenceCounts_) total += s.pages;
      // The 1 is the management page.
      total += totalsCount_.pages + 1;
    }
    // The overview needs at least one page beside the messages.
    plan_.cut = messages ? total + 1 > in_.pageLimit : total > in_.pageLimit;
    if (plan_.cut) total = in_.pageLimit;
    plan_.totalPages = total;

    if (messages) {
      Add(PageKind::Cover, 0, 0, 0, true);
      if (managementAfterCover) ManagementPage();
      for (int i = 0; i < in_.overviewPages; ++i) Add(PageKind::Overview, 0, i, 0, i + 1 == in_.overviewPages);
      // The overview pages were left out of total above; a cut report keeps the limit as its
      // total.
      if (!plan_.cut) plan_.totalPages = total + in_.overviewPages;
      int first = next_;
      for (std::size_t tab = 0; tab < messageCounts_.size(); ++tab) {
        const SectionCount kept = plan_.cut ? CutSection(messageCounts_[tab], first, in_.pageLimit) : messageCounts_[tab];
        // Steps on by the uncut length, so once a section runs past the limit the ones after it
        // start beyond it and come out empty.
        first += messageCounts_[tab].pages;
        AddSection(PageKind::Messages, static_cast<int>(tab) + 1, kept, kMessageRowsPerPage[tab]);
      }
    }
    if (totals) {
      ManagementPage();
      if (!plan_.cut || next_ <= in_.pageLimit) AddSection(PageKind::Totals, 0, totalsCount_, kMediaPerTotalsPage);
      int first = next_;
      for (std::size_t i = 0; i < presenceCounts_.size(); ++i) {
        const SectionCount kept = plan_.cut ? CutSection(presenceCounts_[i], first, in_.pageLimit) : presenceCounts_[i];
        first += presenceCounts_[i].pages;
        AddSection(PageKind::Presence, static_cast<int>(i), kept, kPresenceRowsPerPage);
      }
    }
    return std::move(plan_);
  }

 private:
  void ManagementPage() {
    if (!plan_.cut || next_ <= in_.pageLimit) Add(PageKind::Management, 0, 0, 0, true);
  }

  void AddSection(PageKind kind, int section, const SectionCount& count, int perPage) {
    for (int i = 0; i < count.pages; ++i) {
      const bool last = i + 1 == count.pages;
      Add(kind, section, i, last && count.lastRows > 0 ? count.lastRows : perPage, last);
    }
  }

  void Add(PageKind kind, int section, int index, int rows, bool last) {
    // Numbers run from 1 in the order of the calls.
    plan_.pages.push_back({kind, section, index, rows, last, next_++});
  }

  const PlanInput& in_;
  std::array<SectionCount, 6> messageCounts_{};
  std::vector<SectionCount> presenceCounts_;
  SectionCount totalsCount_;
  ReportPlan plan_;
  int next_ = 1;
};

}  // namespace

ReportPlan PlanReport(const PlanInput& input) { return Planner(input).Plan(); }

}  // namespace varnel::report
