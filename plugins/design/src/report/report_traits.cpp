#include "design/report_checker.h"
#include "shared/edition_guidelines.h"

namespace varnel::design {
namespace {

constexpr auto kFullNaming =
    shared::GuidelineEditions({"土木201603-01", "土木201903-01", "土木202003-01", "土木202203-01", "土木202303-01",
                               "土木202403-01", "土木202602-01"});
constexpr auto kMaltoBNaming = shared::GuidelineEditions({"土木201603-01", "土木201903-01"});

}  // namespace

const ReportTraits kReportMaltoA{&kMaltoA, kFullNaming, false};
const ReportTraits kReportMaltoB{&kMaltoB, kMaltoBNaming, false};
const ReportTraits kReportMaltoD{&kMaltoD, kFullNaming, true};

}  // namespace varnel::design
