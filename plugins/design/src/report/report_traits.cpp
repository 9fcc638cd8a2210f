/*
 * Ties the report checks to their plug-in traits; only MaltoD allows "0" originals.
 */
#include "design/report_checker.h"

namespace varnel::design {

const ReportTraits kReportMaltoA{&kMaltoA, false};
const ReportTraits kReportMaltoB{&kMaltoB, false};
const ReportTraits kReportMaltoD{&kMaltoD, true};

}  // namespace varnel::design
