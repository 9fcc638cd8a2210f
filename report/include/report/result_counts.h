#pragma once
// Counts of the result tabs as the report and the CSV file give them, and the
// coordinate texts of the overview.
#include <string>

#include "report/holders.h"

namespace varnel::report {

// Finding rows of the tab: 0 when it reports 【正常】, a last row naming the user left out.
int CountResultRows(const ReportHolders& holders, int tab);
int CountErrorRows(const ReportHolders& holders, int tab);
int CountCautionRows(const ReportHolders& holders, int tab);

// "1393045" -> "139°30′45″"; "記載されてない" / "該当なし" for the special values.
std::string FormatDmsCoordinate(const std::string& text);
bool IsCoordinateGiven(const std::string& text);

}  // namespace varnel::report
