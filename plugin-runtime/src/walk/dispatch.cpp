/*
 * Routes walked XML elements to the checker for their file. The two option builders wrap the
 * routing in a callback that the walk calls with its context and the event. Survey events fall
 * back to a general checker, while design events from other files are dropped.
 */
#include "runtime/dispatch.h"

namespace varnel::runtime {
namespace {

void Call(const ElementChecker& checker, CallContext& ctx, const ElementEvent& e) {
  // An empty checker means that nothing is to be checked; calling it would throw
  // std::bad_function_call.
  if (checker) checker(ctx, e);
}

}  // namespace

void DispatchSurveyElement(const SurveyCheckers& checkers, CallContext& ctx, const ElementEvent& e) {
  if (e.file == "SURVEY\\SURVEY.XML") Call(checkers.survey, ctx, e);
  else if (e.file == "SURVEY\\DOC\\SURV_DOC.XML") Call(checkers.surveyDoc, ctx, e);
  else Call(checkers.surveyOther, ctx, e);
}

void DispatchDesignElement(const DesignCheckers& checkers, CallContext& ctx, const ElementEvent& e) {
  if (e.file == "INDEX_D.XML") Call(checkers.indexD, ctx, e);
  else if (e.file == "REPORT\\REPORT.XML") Call(checkers.report, ctx, e);
  else if (e.file == "OPENREP\\OPENREP.XML") Call(checkers.openRep, ctx, e);
}

WalkOptions SurveyWalkOptions(SurveyCheckers checkers) {
  WalkOptions o;
  // The callback owns the checkers, so it stays usable after this function has returned.
  o.dispatch = [checkers = std::move(checkers)](CallContext& ctx, const ElementEvent& e) {
    DispatchSurveyElement(checkers, ctx, e);
  };
  return o;
}

WalkOptions DesignWalkOptions(DesignPlugin plugin, DesignCheckers checkers) {
  WalkOptions o;
  o.throughCp932 = true;
  o.holdEmptyGeodetic = plugin == DesignPlugin::MaltoB || plugin == DesignPlugin::MaltoC;
  o.passParentName = plugin == DesignPlugin::MaltoD;
  // Has to happen before the move below, as the callback keeps the checkers as they are at that
  // point.
  if (plugin != DesignPlugin::MaltoD) checkers.openRep = nullptr;
  o.dispatch = [checkers = std::move(checkers)](CallContext& ctx, const ElementEvent& e) {
    DispatchDesignElement(checkers, ctx, e);
  };
  return o;
}

}  // namespace varnel::runtime
