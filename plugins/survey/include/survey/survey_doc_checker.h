#pragma once
// The checker of SURVEY\DOC\SURV_DOC.XML, the list of the survey's documents: every
// element against the rule table, each document file name against the naming rule of
// the survey's guideline edition and for repeats, every listed name in SurvDocFile.BIN;
// after the last medium, the existence of every document in SURVEY\DOC of some medium.
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/plugin_abi.h"
#include "survey/traits.h"

namespace varnel::survey {

inline constexpr int kDocFileRepeated = 100;
inline constexpr int kDocFileName = 110;
inline constexpr int kDocFileMissing = 120;

// The naming rule of one document file name under the naming edition.
bool IsSurveyDocFileName(const SurveyTraits& t, std::string_view namingEdition, std::string_view name);

// MSXMLParsingSurveyDoc.
std::int32_t ParseSurveyDoc(VarnelCall* call, const SurveyTraits& traits);
// FileExistsCheckSurvDoc.
std::int32_t CheckSurveyDocsExist(VarnelCall* call, const SurveyTraits& traits);

}  // namespace varnel::survey
