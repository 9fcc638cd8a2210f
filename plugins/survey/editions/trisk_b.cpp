// TriskA to TriskD share the family's sources; this file is TriskB: its exports, each
// over its traits value, with the signatures the main program binds.
#include "shared/survey_exports.h"
#include "survey/sub_document_checker.h"
#include "survey/survey_checker.h"
#include "survey/survey_doc_checker.h"
#include "survey/traits.h"

using namespace varnel::survey;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingSurvey(VarnelCall* call) { return ParseSurvey(call, kTriskB); }
VARNEL_EXPORT int32_t MSXMLParsingSurveyOther(VarnelCall* call) { return ParseSurveyOther(call, kTriskB); }
VARNEL_EXPORT int32_t MSXMLParsingSurveyDoc(VarnelCall* call) { return ParseSurveyDoc(call, kTriskB); }
VARNEL_EXPORT int32_t FileExistsCheckSurv(VarnelCall* call) { return CheckSurveyFilesExist(call, kTriskB); }
VARNEL_EXPORT int32_t FileExistsCheckSurvDoc(VarnelCall* call) { return CheckSurveyDocsExist(call, kTriskB); }
VARNEL_EXPORT int32_t CrossCheckSurvey(VarnelCall* call) { return varnel::survey::CrossCheckSurvey(call, kTriskB); }

}  // extern "C"
