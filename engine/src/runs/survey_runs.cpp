#include "engine/survey_runs.h"

#include <filesystem>
#include <system_error>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/plugin_calls.h"
#include "shared/edition_thresholds.h"

namespace varnel::engine {

namespace {

constexpr const char* kSurveyXml = "SURVEY\\SURVEY.XML";

// In the order they are checked; SURV_DOC.XML last, since it reads what the others wrote.
constexpr const char* kSubDocuments[] = {
    "SURVEY\\KITEN\\SURV_KTN.XML",  "SURVEY\\SUIJUN\\SURV_SJN.XML",  "SURVEY\\CHIKEI\\SURV_CHI.XML",
    "SURVEY\\SGTN\\SURV_SGT.XML",   "SURVEY\\ROSEN\\SURV_RSN.XML",   "SURVEY\\KASEN\\SURV_KSN.XML",
    "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\DOC\\SURV_DOC.XML",
};

}  // namespace

void CheckSurveySubXmls(Engine& engine) {
  const shared::Edition surveyEdition = GetXmlEdition(engine, kSurveyXml);
  for (const char* xml : kSubDocuments) {
    // A call that failed unattended stops the run at once: none of the others is called.
    if (engine.state.CancelFlag) return;
    engine.state.CurXmlName = xml;
    std::error_code ec;
    if (!std::filesystem::exists(engine.WorkCdPath(xml), ec) || !IsCheckTarget(engine, xml)) continue;
    if (HandlePluginResult(engine, CheckSurveySubXml(engine, xml, surveyEdition)) == PluginVerdict::StopRun) {
      engine.state.CancelFlag = true;
      return;
    }
  }
}

void RunSurveyCrossCheck(Engine& engine) {
  // A survey without an edition gets no cross-check.
  const shared::Edition edition = GetXmlEdition(engine, kSurveyXml);
  if (!shared::editions::SurveyHasH2012Layout(edition)) return;
  engine.state.CancelFlag = CallDllCrossCheckSurvey(engine, edition.Code()) == ExistsVerdict::StopRun;
}

}  // namespace varnel::engine
