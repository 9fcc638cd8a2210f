#pragma once
// The pages of a printed report, built from the holders, the staging management file and
// the work folder's map picture, in print order and numbered.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/csv_output.h"
#include "report/holders.h"
#include "report/page_model.h"
#include "report/page_plan.h"

namespace varnel::report {

struct ReportPagesInput {
  const ReportHolders* holders = nullptr;
  std::string checkKind;                // "D" design work; anything else construction works
  std::filesystem::path workFolder;     // CD\INDEX_<kind>.XML, VersionKanri.BIN, map.bmp
  std::filesystem::path mapImages;      // the location map's pictures, for the legend
  ReportSelection selection = ReportSelection::All;
  int pageLimit = 0;
  int mediaTotal = 1;
  CalendarDate date;
  std::string staffName;
  bool visualCheckMode = false;
  std::vector<bool> visualCheckFlags;
};

struct BuiltReport {
  std::vector<Page> pages;  // print order
  ReportPlan plan;
  std::string error;        // why the build stopped; empty when it did not
};

BuiltReport BuildReportPages(const ReportPagesInput& input);

// The presence sections of a kind in print order ("C7", "C5", ... / "D1", "D7", ...).
std::vector<std::string> PresenceOrder(bool design);
// "2024年5月3日".
std::string DateText(const CalendarDate& date);
// "E(C) 件" of a result tab.
std::string CountText(const ReportHolders& holders, int tab);

}  // namespace varnel::report
