#pragma once
// The checker of SURVEY\SURVEY.XML, the management file of a set's survey part: every
// element against the rule table and the value rules, the boundary of each survey area
// and the grade of each survey, and the work files the sub-documents, the cross-check
// and the main program read. Its rows carry the element's position in the file's fixed
// layout instead of the walk's index.
#include <cstdint>
#include <string_view>

#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"
#include "survey/traits.h"

namespace varnel::survey {

inline constexpr std::string_view kSurveyXml = "SURVEY\\SURVEY.XML";
using shared::work::kSurvDataFile;
using shared::work::kSurvKenteiFile;
using shared::work::kSurvPathFile;
using shared::work::kSurvSiyoFile;
using shared::work::kSurvTekiFile;

// The element's position with areaCount 場所情報 and surveyCount 測量情報 groups begun;
// 0 for a name outside the layout.
int SurveyElementPosition(const SurveyTraits& t, int areaCount, int surveyCount, std::string_view name);

// MSXMLParsingSurvey.
std::int32_t ParseSurvey(VarnelCall* call, const SurveyTraits& traits);

// CrossCheckSurvey: product-description files (製品仕様書) not listed in SURV_DOC.XML, certificates listed
// by no sub-document.
std::int32_t CrossCheckSurvey(VarnelCall* call, const SurveyTraits& traits);

}  // namespace varnel::survey
