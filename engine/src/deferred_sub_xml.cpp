#include "engine/deferred_sub_xml.h"

#include "platform/upper_case.h"

namespace varnel::engine {

bool IsDeferredSubXml(const std::string& xmlPath) {
  static const char* const kSurveySubDocuments[] = {
      "SURVEY\\KITEN\\SURV_KTN.XML",  "SURVEY\\SUIJUN\\SURV_SJN.XML", "SURVEY\\CHIKEI\\SURV_CHI.XML",
      "SURVEY\\SGTN\\SURV_SGT.XML",   "SURVEY\\ROSEN\\SURV_RSN.XML",  "SURVEY\\KASEN\\SURV_KSN.XML",
      "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\DOC\\SURV_DOC.XML",
  };
  const std::string upper = platform::AsciiUpperCase(xmlPath);
  for (const char* path : kSurveySubDocuments)
    if (upper == path) return true;
  return false;
}

}  // namespace varnel::engine
