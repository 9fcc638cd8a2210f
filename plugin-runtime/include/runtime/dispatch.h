#pragma once
// The walks of the design and survey plug-ins: their variant of the walk and the
// dispatch of each element to the checker of the document's kind, by file.
#include <functional>
#include <string_view>

#include "runtime/xml_walk.h"

namespace varnel::runtime {

class CallContext;

// An element checker: appends its own rows; accepts an empty name and an empty value.
using ElementChecker = std::function<void(CallContext&, const ElementEvent&)>;

struct SurveyCheckers {
  ElementChecker survey;       // SURVEY\SURVEY.XML
  ElementChecker surveyDoc;    // SURVEY\DOC\SURV_DOC.XML
  ElementChecker surveyOther;  // every survey sub-document
};
// DispatchSurveyElement.
void DispatchSurveyElement(const SurveyCheckers& checkers, CallContext& ctx, const ElementEvent& e);

struct DesignCheckers {
  ElementChecker indexD;   // INDEX_D.XML (with the parent name in MaltoD)
  ElementChecker report;   // REPORT\REPORT.XML
  ElementChecker openRep;  // OPENREP\OPENREP.XML (MaltoD only)
};
// DispatchDesignElement: other files are passed over.
void DispatchDesignElement(const DesignCheckers& checkers, CallContext& ctx, const ElementEvent& e);

enum class DesignPlugin { MaltoA, MaltoB, MaltoC, MaltoD };

// The survey walk: names and values as read.
WalkOptions SurveyWalkOptions(SurveyCheckers checkers);
// The design walk: through CP932; the held-back 測地系 of MaltoB and MaltoC; the parent
// name of MaltoD. Index-data records are the export's (WalkOptions::textRecord).
WalkOptions DesignWalkOptions(DesignPlugin plugin, DesignCheckers checkers);

}  // namespace varnel::runtime
