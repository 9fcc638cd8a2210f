#pragma once
// The survey checks after the last medium: the sub-documents and SURV_DOC.XML, once the
// survey plug-in has checked SURVEY\SURVEY.XML, and the cross-check of their lists.
namespace varnel::engine {

struct Engine;

// Each staged and selected sub-document through its plug-in; a stop sets CancelFlag.
void CheckSurveySubXmls(Engine& engine);
// CrossCheckSurvey of the plug-in of SURVEY.XML's edition (H2012 or later); its result
// becomes CancelFlag.
void RunSurveyCrossCheck(Engine& engine);

}  // namespace varnel::engine
