#include "design/report_checker.h"

namespace varnel::design {
namespace {

constexpr ReportGuidelineEdition kFullNaming[] = {
    {"土木201603-01", "H2803"}, {"土木201903-01", "H3103"}, {"土木202003-01", "R0203"},
    {"土木202203-01", "R0403"}, {"土木202303-01", "R0503"}, {"土木202403-01", "R0603"},
    {"土木202602-01", "R0802"},
};
constexpr ReportGuidelineEdition kMaltoBNaming[] = {
    {"土木201603-01", "H2803"},
    {"土木201903-01", "H3103"},
};

}  // namespace

const ReportTraits kReportMaltoA{&kMaltoA, kFullNaming, false};
const ReportTraits kReportMaltoB{&kMaltoB, kMaltoBNaming, false};
const ReportTraits kReportMaltoD{&kMaltoD, kFullNaming, true};

}  // namespace varnel::design
