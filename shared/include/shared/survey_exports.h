#pragma once
// The exports of the survey plug-ins TriskA to TriskD, declared once for both sides: the
// plug-ins define these functions, and the main program binds them by the names below,
// which only compile while the declarations exist. Each export's arguments travel in
// the slots of VarnelCall as the Put/Take pairs here place them.
#include <cstdint>
#include <string>

#include "shared/plugin_abi.h"
#include "shared/plugin_call.h"

extern "C" {
// Parse exports: XML path and medium number in; CheckStatus in call->status.
int32_t MSXMLParsingSurvey(VarnelCall* call);       // SURVEY\SURVEY.XML
int32_t MSXMLParsingSurveyOther(VarnelCall* call);  // one survey sub-document
int32_t MSXMLParsingSurveyDoc(VarnelCall* call);    // SURVEY\DOC\SURV_DOC.XML
// Existence exports: XML path, the folder list of SURVEY, the number of media; 1 when cancelled.
int32_t FileExistsCheckSurv(VarnelCall* call);
int32_t FileExistsCheckSurvDoc(VarnelCall* call);
// The cross-check of the survey work files: counters only; 1 when cancelled.
int32_t CrossCheckSurvey(VarnelCall* call);
}

namespace varnel::shared::survey {

struct ParseArgs {
  std::string xmlPath;  // relative to the medium root
  int mediaNo = 0;
};
struct ExistsArgs {
  std::string xmlPath;     // the sub-document or SURV_DOC.XML; FNAME of the findings
  std::string surveyList;  // the engine's folder list of SURVEY: "<n*REL>" with REL relative to SURVEY
  int mediaCount = 0;
};
struct CrossCheckArgs {};

using ::varnel::shared::Export;

inline constexpr auto kParseSurvey = VARNEL_TYPED_EXPORT(MSXMLParsingSurvey, ParseArgs);
inline constexpr auto kParseSurveyOther = VARNEL_TYPED_EXPORT(MSXMLParsingSurveyOther, ParseArgs);
inline constexpr auto kParseSurveyDoc = VARNEL_TYPED_EXPORT(MSXMLParsingSurveyDoc, ParseArgs);
inline constexpr auto kFileExistsCheckSurv = VARNEL_TYPED_EXPORT(FileExistsCheckSurv, ExistsArgs);
inline constexpr auto kFileExistsCheckSurvDoc = VARNEL_TYPED_EXPORT(FileExistsCheckSurvDoc, ExistsArgs);
inline constexpr auto kCrossCheckSurvey = VARNEL_TYPED_EXPORT(CrossCheckSurvey, CrossCheckArgs);

// Caller side: the arguments into the slots of one call.
inline void Put(const ParseArgs& a, CallSlots& s) {
  s.xmlPath = a.xmlPath;
  s.mediaNo = a.mediaNo;
}
inline void Put(const ExistsArgs& a, CallSlots& s) {
  s.xmlPath = a.xmlPath;
  s.folderLists[0] = a.surveyList;
  s.mediaCount = a.mediaCount;
}
inline void Put(const CrossCheckArgs&, CallSlots&) {}

// Plug-in side: the arguments out of the call.
inline ParseArgs TakeParseArgs(const VarnelCall& c) { return {c.xmlPath ? c.xmlPath : "", c.mediaNo}; }
inline ExistsArgs TakeExistsArgs(const VarnelCall& c) {
  return {c.xmlPath ? c.xmlPath : "", c.folderLists[0] ? c.folderLists[0] : "", c.mediaCount};
}

}  // namespace varnel::shared::survey
