#pragma once
// The checker of the survey sub-documents (SURVEY\KITEN\SURV_KTN.XML and its siblings):
// every element against the rule table and the value rules, the folders of each result
// group against the folder paths SURVEY.XML declares, the listed files in the work files
// Surv_<K>_*File.BIN, and after the walk the names of all result files; after the last
// medium, the existence of every listed file on the media.
#include <cstdint>

#include "shared/plugin_abi.h"
#include "survey/traits.h"

namespace varnel::survey {

// MSXMLParsingSurveyOther.
std::int32_t ParseSurveyOther(VarnelCall* call, const SurveyTraits& traits);
// FileExistsCheckSurv.
std::int32_t CheckSurveyFilesExist(VarnelCall* call, const SurveyTraits& traits);

}  // namespace varnel::survey
