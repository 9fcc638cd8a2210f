/*
 * Tells whether an XML path is one of the fixed sub-folder files or belongs to a numbered series.
 */
#include "engine/deferred_sub_xml.h"

#include "platform/upper_case.h"

namespace varnel::engine {

bool IsDeferredSubXml(const std::string& xmlPath) {
  static const char* const kSubXmls[] = {
      "BORING\\PIC\\COREPIC.XML",      "BORING\\OTHRS\\OTHRFLS.XML",   "BORING\\TEST\\GRNDTST.XML",
      "BORING\\TEST\\STLIST.XML",      "SURVEY\\KITEN\\SURV_KTN.XML",  "SURVEY\\SUIJUN\\SURV_SJN.XML",
      "SURVEY\\CHIKEI\\SURV_CHI.XML",  "SURVEY\\SGTN\\SURV_SGT.XML",   "SURVEY\\ROSEN\\SURV_RSN.XML",
      "SURVEY\\KASEN\\SURV_KSN.XML",   "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\OTHRSOYO\\SURV_OYO.XML",
      "SURVEY\\DOC\\SURV_DOC.XML",
  };
  // The numbered soil-test lists and boring logs: any path that holds a series start.
  static const char* const kSeries[] = {"BORING\\TEST\\STB", "BORING\\TEST\\STA", "BORING\\TEST\\STS",
                                        "BORING\\DATA\\BED"};
  // The tables are in upper case, so the path is folded to match. Separators are not changed: a
  // path written with "/" matches nothing.
  const std::string upper = platform::AsciiUpperCase(xmlPath);
  for (const char* sub : kSubXmls)
    if (upper == sub) return true;
  // A series start counts anywhere in the path, so "BORING\TEST\STB0001.XML" passes, while the
  // fixed names need the whole path to be equal.
  for (const char* series : kSeries)
    if (upper.find(series) != std::string::npos) return true;
  return false;
}

}  // namespace varnel::engine
